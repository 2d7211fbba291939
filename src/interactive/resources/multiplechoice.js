// Multiple-choice quiz: the questions and choices of the page written with
// this one, as radio buttons; "Check" marks each question and gives the score.
'use strict';

LQ.start('multiplechoice', function (app, data) {
  var el = LQ.el;
  var letters = 'ABCDEFGH';
  var rows = [];
  data.questions.forEach(function (q, i) {
    var legendId = 'lq-q-' + i;
    var mark = el('span', { className: 'lq-mark' });
    var set = el('fieldset', null, [el('legend', { id: legendId }, [(i + 1) + '. ' + q.prompt, mark])]);
    var radios = [];
    q.choices.forEach(function (choice, c) {
      var radio = el('input', { type: 'radio', name: 'lq-q' + i, value: String(c), id: legendId + '-' + c });
      radios.push(radio);
      set.appendChild(el('label', { className: 'lq-choice', htmlFor: radio.id },
                         [radio, letters[c] + ') ' + choice]));
    });
    app.appendChild(set);
    rows.push({ q: q, set: set, radios: radios, mark: mark });
  });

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
    rows.forEach(function (r) {
      clearMarks(r);
      var c = chosen(r);
      LQ.mark(r.mark, c >= 0 ? r.radios[c].parentNode : r.set, c === r.q.answer ? 'right' : 'wrong');
    });
    LQ.setScore(score(), rows.length);
  }
  function show() {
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
      r.radios.forEach(function (radio) { radio.disabled = true; });
    });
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
    if (rows.length) rows[0].radios[0].focus();
  }
  LQ.tools(app, [LQ.button('Check', check), LQ.button('Show answers', show), LQ.button('Try again', reset)]);
});
