// Scramble: a box for each word; "Check" marks each word, "Hint" gives the
// next letter of the answer.
'use strict';

LQ.start('scramble', function (app, data) {
  var el = LQ.el;
  var rows = [];
  var list = el('ol', { className: 'lq-items' });
  data.items.forEach(function (item, i) {
    var id = 'lq-scr-' + i;
    var input = el('input', { type: 'text', id: id, autocomplete: 'off', spellcheck: false,
                              autocapitalize: 'off', dir: 'auto' });
    var mark = el('span', { className: 'lq-mark' });
    var r = { item: item, input: input, mark: mark, shown: false };
    var hint = LQ.button('Hint', function () { giveHint(r); },
                         { className: 'lq-hint', 'aria-label': 'Hint for word ' + (i + 1) });
    r.hint = hint;
    var label = el('label', { htmlFor: id }, [
      el('span', { className: 'lq-hidden', text: 'Unscramble: ' }),
      el('span', { className: 'lq-scrambled', text: item.scrambled, dir: 'auto' })]);
    if (item.clue) label.appendChild(el('span', null, [' \u2014 ', el('span', { text: item.clue, dir: 'auto' })]));
    list.appendChild(el('li', null, [label, el('div', { className: 'lq-row' }, [input, hint, mark])]));
    rows.push(r);
  });
  app.appendChild(list);

  // The answer's letters up to and including the first one the box gets wrong.
  // A hint that completes the word shows it: the word no longer counts.
  function giveHint(r) {
    if (r.shown) return;
    var earned = answers.score();
    var answer = Array.from(String(r.item.answer).normalize('NFC'));
    var typed = Array.from(LQ.fold(r.input.value));
    var k = 0;
    while (k < typed.length && k < answer.length && typed[k] === LQ.fold(answer[k])) k++;
    r.input.value = answer.slice(0, k + 1).join('');
    LQ.mark(r.mark, r.input, null);
    if (k + 1 >= answer.length) {
      LQ.answersShown(earned, rows.length);
      r.shown = true;
      r.input.readOnly = true;
      LQ.mark(r.mark, r.input, 'shown');
    }
    r.input.focus();
  }

  var answers = LQ.typedAnswers(app, rows);
});
