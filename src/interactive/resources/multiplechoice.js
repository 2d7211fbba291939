// Multiple-choice quiz: the questions and choices of the page written with
// this one, as radio buttons; "Check" marks each question and gives the score.
'use strict';

LQ.start('multiplechoice', function (app, data) {
  var el = LQ.el;
  var letters = 'ABCDEFGH';
  var rows = [];
  // The first questions at once, the rest a batch at a time after the page
  // shows, so that a long quiz opens as fast as a short one.
  var list = el('div', { className: 'lq-questions' });
  app.appendChild(list);
  function build(i) {
    var q = data.questions[i];
    var legendId = 'lq-q-' + i;
    var mark = el('span', { className: 'lq-mark' });
    var set = el('fieldset', null, [el('legend', { id: legendId }, [(i + 1) + '. ', el('span', { text: q.prompt, dir: 'auto' }), mark])]);
    var radios = [];
    q.choices.forEach(function (choice, c) {
      var radio = el('input', { type: 'radio', name: 'lq-q' + i, value: String(c), id: legendId + '-' + c });
      radios.push(radio);
      set.appendChild(el('label', { className: 'lq-choice', htmlFor: radio.id },
                         [radio, letters[c] + ') ', el('span', { text: choice, dir: 'auto' })]));
    });
    rows.push({ q: q, set: set, radios: radios, mark: mark });
    return set;
  }
  function buildTo(n) {
    var frag = document.createDocumentFragment();
    for (var i = rows.length; i < Math.min(n, data.questions.length); i++) frag.appendChild(build(i));
    list.appendChild(frag);
  }
  function buildAll() { buildTo(data.questions.length); }
  buildTo(40);
  (function later() {
    if (rows.length >= data.questions.length) return;
    setTimeout(function () { buildTo(rows.length + 200); progress(); later(); }, 0);
  })();

  function chosen(r) {
    for (var c = 0; c < r.radios.length; c++) if (r.radios[c].checked) return c;
    return -1;
  }
  function score() { return rows.filter(function (r) { return chosen(r) === r.q.answer; }).length; }
  function clearMarks(r) {
    LQ.mark(r.mark, r.set, null);
    r.radios.forEach(function (radio) { LQ.mark(r.mark, radio.parentNode, null); });
  }

  function check() {
    buildAll();
    rows.forEach(function (r) {
      clearMarks(r);
      var c = chosen(r);
      LQ.mark(r.mark, c >= 0 ? r.radios[c].parentNode : r.set, c === r.q.answer ? 'right' : 'wrong');
    });
    LQ.setScore(score(), rows.length);
    if (answered() === data.questions.length) LQ.finish(score(), rows.length);
  }
  function answered() { return rows.filter(function (r) { return chosen(r) >= 0; }).length; }
  function progress() { LQ.progress(answered() + ' of ' + data.questions.length + ' answered'); }
  function lock() { rows.forEach(function (r) { r.radios.forEach(function (radio) { radio.disabled = true; }); }); }
  function show() {
    buildAll();
    var n = score();
    LQ.answersShown(n, rows.length);
    rows.forEach(function (r) {
      clearMarks(r);
      var c = chosen(r);
      if (c === r.q.answer) {
        LQ.mark(r.mark, r.radios[c].parentNode, 'right');
      } else {
        if (c >= 0) r.radios[c].parentNode.classList.add('lq-wrong');
        LQ.mark(r.mark, r.radios[r.q.answer].parentNode, 'shown');
      }
    });
    lock();
    LQ.setScore(n, rows.length);
  }
  function reset() {
    rows.forEach(function (r) {
      clearMarks(r);
      r.radios.forEach(function (radio) {
        radio.checked = false;
        radio.disabled = false;
        radio.parentNode.classList.remove('lq-wrong');
      });
    });
    LQ.clearScore();
    progress();
    if (rows.length) rows[0].radios[0].focus();
  }
  app.addEventListener('change', progress);
  LQ.tools(app, [LQ.button('Check', check), LQ.button('Show answers', show), LQ.button('Try again', LQ.again)]);
  LQ.keep(function () {
    return { chosen: rows.map(chosen), locked: rows.some(function (r) { return r.radios[0] && r.radios[0].disabled; }) };
  }, function (k) {
    // Built as far as the last question answered; all of them only to show the answers.
    var last = -1;
    (k.chosen || []).forEach(function (c, i) { if (Number(c) >= 0) last = i; });
    if (k.locked) buildAll(); else buildTo(last + 1);
    rows.forEach(function (r, i) { var c = Number(k.chosen[i]); if (r.radios[c]) r.radios[c].checked = true; });
    if (k.locked) show();
  }, reset);
  progress();
});
