// Fill-in quiz: a box per prompt; "Check" marks each box and gives the score.
// The answers travel in the page's own data: this is practice for the
// student, not an exam, so nothing here tries to hide them.
'use strict';

LQ.start('fillin', function (app, data) {
  var el = LQ.el;
  var rows = [];
  var list = el('ol', { className: 'lq-items' });
  data.items.forEach(function (item, i) {
    var id = 'lq-fill-' + i;
    var input = el('input', { type: 'text', id: id, autocomplete: 'off', spellcheck: false,
                              autocapitalize: 'off' });
    var mark = el('span', { className: 'lq-mark', 'aria-live': 'polite' });
    list.appendChild(el('li', null, [el('label', { htmlFor: id, text: item.prompt }),
                                     el('div', { className: 'lq-row' }, [input, mark])]));
    rows.push({ item: item, input: input, mark: mark, shown: false });
  });
  app.appendChild(list);

  function right(r) { return !r.shown && LQ.same(r.input.value, r.item.answer); }
  function score() { return rows.filter(right).length; }

  function check() {
    rows.forEach(function (r) {
      if (r.shown) return;
      var ok = right(r);
      LQ.mark(r.mark, r.input, ok ? 'right' : 'wrong');
      r.input.setAttribute('aria-invalid', ok ? 'false' : 'true');
    });
    LQ.setScore(score(), rows.length);
  }
  function show() {
    var n = score();
    rows.forEach(function (r) {
      if (!right(r)) {
        r.shown = true;
        r.input.value = r.item.answer;
        r.input.removeAttribute('aria-invalid');
        LQ.mark(r.mark, r.input, 'shown');
      } else {
        LQ.mark(r.mark, r.input, 'right');
      }
      r.input.readOnly = true;
    });
    LQ.setScore(n, rows.length);
  }
  function reset() {
    rows.forEach(function (r) {
      r.shown = false;
      r.input.value = '';
      r.input.readOnly = false;
      r.input.removeAttribute('aria-invalid');
      LQ.mark(r.mark, r.input, null);
    });
    LQ.clearScore();
    if (rows.length) rows[0].input.focus();
  }
  LQ.tools(app, [LQ.button('Check', check), LQ.button('Show answers', show), LQ.button('Try again', reset)]);
});
