// Study guide: flash cards (the word, then its meaning when turned) and the
// whole list as a table. The student marks each turned card "I knew it" or
// "Not yet"; "Check" scores the cards known.
'use strict';

LQ.start('studyguide', function (app, data) {
  var el = LQ.el;
  var cards = data.cards.map(function (c, i) { return { card: c, index: i, turned: false, known: null }; });
  var order = cards.slice();
  var at = 0;
  var back = false;
  var completed = false;

  var side = el('span', { className: 'lq-side' });
  var face = el('span');
  var card = LQ.button('', function () { turn(); }, { className: 'lq-card', 'aria-live': 'polite' });
  card.appendChild(side);
  card.appendChild(face);
  card.appendChild(el('span', { className: 'lq-hidden', text: ' (press to turn the card)' }));
  var pos = el('p', { className: 'lq-pos' });
  var knew = LQ.button('I knew it', function () { judge(true); });
  var notYet = LQ.button('Not yet', function () { judge(false); });
  var nav = el('div', { className: 'lq-tools', role: 'group', 'aria-label': 'Flash cards' }, [
    LQ.button('Previous', function () { go(at - 1); }),
    knew, notYet,
    LQ.button('Next', function () { go(at + 1); }),
    LQ.button('Shuffle', function () { LQ.shuffle(order); go(0); }),
  ]);
  app.appendChild(el('section', { className: 'lq-cardbox', 'aria-label': 'Flash cards' }, [card, pos, nav]));

  var rows = [];
  var body = el('tbody');
  cards.forEach(function (c) {
    var mark = el('span', { className: 'lq-mark' });
    var tr = el('tr', null, [el('td', { text: c.card.word }), el('td', null, [c.card.meaning, mark])]);
    rows.push({ tr: tr, mark: mark });
    body.appendChild(tr);
  });
  var table = el('table', { className: 'lq-table' }, [
    el('caption', { className: 'lq-hidden', text: 'Words and meanings' }),
    el('thead', null, [el('tr', null, [el('th', { scope: 'col', text: 'Word' }), el('th', { scope: 'col', text: 'Meaning' })])]),
    body]);

  function draw() {
    var c = order[at];
    side.textContent = back ? 'Meaning' : 'Word';
    face.textContent = back ? c.card.meaning : c.card.word;
    card.classList.toggle('lq-back', back);
    pos.textContent = 'Card ' + (at + 1) + ' of ' + order.length +
      (c.known === true ? ' \u2014 known' : c.known === false ? ' \u2014 not yet' : '');
    knew.disabled = notYet.disabled = !c.turned;
  }
  function go(i) {
    if (!order.length) return;
    at = (i + order.length) % order.length;
    back = false;
    draw();
  }
  function turn() {
    if (!order.length) return;
    back = !back;
    order[at].turned = true;
    draw();
    if (!completed && cards.every(function (c) { return c.turned; })) {
      completed = true;
      document.dispatchEvent(new CustomEvent('lq-complete'));
    }
  }
  function judge(known) {
    order[at].known = known;
    LQ.mark(rows[order[at].index].mark, rows[order[at].index].tr, null);
    go(at + 1);
  }
  function check() {
    cards.forEach(function (c, i) {
      LQ.mark(rows[i].mark, rows[i].tr, c.known === true ? 'right' : 'wrong');
    });
    LQ.setScore(cards.filter(function (c) { return c.known === true; }).length, cards.length);
  }
  function reset() {
    cards.forEach(function (c, i) {
      c.known = null;
      LQ.mark(rows[i].mark, rows[i].tr, null);
    });
    LQ.clearScore();
    go(0);
  }
  LQ.tools(app, [LQ.button('Check', check), LQ.button('Try again', reset)]);
  app.appendChild(el('h2', { text: 'All the words' }));
  app.appendChild(table);
  if (order.length) draw();
});
