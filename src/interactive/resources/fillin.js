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
                              autocapitalize: 'off', dir: 'auto' });
    var mark = el('span', { className: 'lq-mark' });
    list.appendChild(el('li', null, [el('label', { htmlFor: id, text: item.prompt, dir: 'auto' }),
                                     el('div', { className: 'lq-row' }, [input, mark])]));
    rows.push({ item: item, input: input, mark: mark, shown: false });
  });
  app.appendChild(list);

  LQ.typedAnswers(app, rows);
});
