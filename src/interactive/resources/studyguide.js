// Study guide: flash cards (the word, then its meaning when turned). The
// student marks each turned card "I knew it" or "Not yet"; after the last
// card the ones not yet known come back, shuffled, round after round, until
// every card is known. "Check" scores the cards known; a card never turned
// is "not seen", apart from the ones not known. The whole list waits behind
// a button, so that the answer is not always in sight.
'use strict';

LQ.start('studyguide', function (app, data) {
  var el = LQ.el;
  var cards = data.cards.map(function (c, i) { return { card: c, index: i, turned: false, known: null, first: null }; });
  var order = cards.slice();
  var at = 0;
  var back = false;
  var round = 1;
  var completed = false;

  var side = el('span', { className: 'lq-side' });
  var face = el('span', { dir: 'auto' });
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
  // Built on first showing: a list of a thousand words costs nothing until then.
  function fillTable() {
    if (rows.length || !cards.length) return;
    var frag = document.createDocumentFragment();
    cards.forEach(function (c) {
      var mark = el('span', { className: 'lq-mark' });
      var tr = el('tr', null, [el('td', { text: c.card.word, dir: 'auto' }),
                               el('td', null, [el('span', { text: c.card.meaning, dir: 'auto' }), mark])]);
      rows.push({ tr: tr, mark: mark });
      frag.appendChild(tr);
    });
    body.appendChild(frag);
  }
  var table = el('table', { className: 'lq-table', id: 'lq-list', hidden: true }, [
    el('caption', { className: 'lq-hidden', text: 'Words and meanings' }),
    el('thead', null, [el('tr', null, [el('th', { scope: 'col', text: 'Word' }), el('th', { scope: 'col', text: 'Meaning' })])]),
    body]);
  var showList = LQ.button('Show the whole list', function () {
    fillTable();
    table.hidden = !table.hidden;
    showList.textContent = table.hidden ? 'Show the whole list' : 'Hide the whole list';
    showList.setAttribute('aria-expanded', String(!table.hidden));
  }, { 'aria-controls': 'lq-list', 'aria-expanded': 'false' });

  function known() { return cards.filter(function (c) { return c.known === true; }).length; }
  function draw() {
    var c = order[at];
    side.textContent = back ? 'Meaning' : 'Word';
    face.textContent = back ? c.card.meaning : c.card.word;
    card.classList.toggle('lq-back', back);
    pos.textContent = 'Card ' + (at + 1) + ' of ' + order.length + (round > 1 ? ', round ' + round : '') +
      (c.known === true ? ' \u2014 known' : c.known === false ? ' \u2014 not yet' : '');
    knew.disabled = notYet.disabled = !c.turned;
    LQ.progress(known() + ' of ' + cards.length + ' known');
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
  // After a judgement the focus stays on the card, which shows the next one.
  function judge(isKnown) {
    var c = order[at];
    c.known = isKnown;
    if (c.first === null) c.first = isKnown;
    if (rows.length) LQ.mark(rows[c.index].mark, rows[c.index].tr, null);
    if (order.every(function (o) { return o.known !== null; })) nextRound();
    else go(at + 1);
    if (!LQ.finished()) card.focus();
  }
  // The round is over: the cards not yet known come back, shuffled.
  function nextRound() {
    var again = order.filter(function (o) { return o.known === false; });
    if (!again.length) {
      go(at);
      var firstTime = cards.filter(function (o) { return o.first === true; }).length;
      LQ.setScore(known(), cards.length);
      LQ.finish(known(), cards.length, ['Known the first time: ' + firstTime + ' of ' + cards.length,
                                        'Rounds: ' + round]);
      return;
    }
    again.forEach(function (o) { o.known = null; o.turned = false; });
    order = LQ.shuffle(again);
    round++;
    go(0);
  }
  function check() {
    fillTable();
    cards.forEach(function (c, i) {
      LQ.mark(rows[i].mark, rows[i].tr, c.known === true ? 'right' : c.first === null ? 'unseen' : 'wrong');
    });
    var unseen = cards.filter(function (c) { return c.first === null; }).length;
    LQ.setScore(known(), cards.length);
    if (unseen) LQ.progress(known() + ' of ' + cards.length + ' known, ' + unseen + ' not seen');
  }
  function reset() {
    cards.forEach(function (c, i) {
      c.known = c.first = null;
      c.turned = false;
      if (rows.length) LQ.mark(rows[i].mark, rows[i].tr, null);
    });
    order = cards.slice();
    round = 1;
    LQ.clearScore();
    go(0);
    card.focus();
  }
  LQ.tools(app, [LQ.button('Check', check), LQ.button('Try again', LQ.again)]);
  app.appendChild(el('div', { className: 'lq-tools' }, [showList]));
  app.appendChild(table);
  // Printed, the guide is the whole list.
  window.addEventListener('beforeprint', fillTable);
  LQ.keep(function () {
    return { cards: cards.map(function (c) { return [c.turned, c.known, c.first]; }),
             order: order.map(function (c) { return c.index; }), at: at, round: round, completed: completed };
  }, function (k) {
    cards.forEach(function (c, i) {
      var s = k.cards[i] || [];
      c.turned = s[0] === true; c.known = typeof s[1] === 'boolean' ? s[1] : null;
      c.first = typeof s[2] === 'boolean' ? s[2] : null;
    });
    var o = (k.order || []).map(function (i) { return cards[i]; }).filter(Boolean);
    if (o.length) order = o;
    round = Number(k.round) || 1;
    completed = !!k.completed;
    at = Math.min(Math.max(0, Number(k.at) || 0), order.length - 1);
  }, reset);
  if (order.length) draw();
});
