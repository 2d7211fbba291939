// Word search: select a word by dragging across it (mouse, pen or touch), by
// clicking its first and then its last letter, or from the keyboard (arrows
// move the cursor, Enter or Space marks the start and then the end). A word
// of one letter is its first and last letter both: its square picked twice.
'use strict';

LQ.start('wordsearch', function (app, data) {
  var el = LQ.el;
  var grid = data.grid;
  var rowsN = grid.length;
  var colsN = rowsN ? grid[0].length : 0;
  var cells = [];
  var words = data.words.map(function (w) {
    w.cells = w.cells || [];
    return { w: w, found: false, shown: false, letters: LQ.fold(w.word).replace(/ /g, '') };
  });
  var locked = false;
  var start = null;    // first letter of a selection under way: [row, col]
  var cursor = [0, 0];

  var box = LQ.grid(app, grid, { className: 'lq-ws lq-grid', role: 'grid', tabIndex: 0,
                                 'aria-label': 'Letter grid, ' + rowsN + ' rows of ' + colsN +
                                               '. Arrows move, Enter or Space marks the first and last letter of a word' },
                     function (letter, r, c) {
                       var cell = el('div', { className: 'lq-wl', role: 'gridcell', id: 'lq-c' + r + '-' + c,
                                              'aria-label': letter + ', row ' + (r + 1) + ', column ' + (c + 1),
                                              'data-r': r, 'data-c': c, text: letter });
                       (cells[r] = cells[r] || []).push(cell);
                       return cell;
                     }, true);

  // Found words drawn as rounded bars along their letters, under them.
  var svgNS = 'http://www.w3.org/2000/svg';
  var bars = document.createElementNS(svgNS, 'svg');
  bars.setAttribute('class', 'lq-bars');
  bars.setAttribute('viewBox', '0 0 ' + colsN + ' ' + rowsN);
  bars.setAttribute('preserveAspectRatio', 'none');
  bars.setAttribute('aria-hidden', 'true');
  box.insertBefore(bars, box.firstChild);
  function drawBar(a, b, cls) {
    var l = document.createElementNS(svgNS, 'line');
    l.setAttribute('x1', a[1] + 0.5); l.setAttribute('y1', a[0] + 0.5);
    l.setAttribute('x2', b[1] + 0.5); l.setAttribute('y2', b[0] + 0.5);
    l.setAttribute('class', cls);
    bars.appendChild(l);
  }

  // The reply to a selection, on screen for a moment and told to screen readers.
  var found = el('p', { className: 'lq-say', 'aria-live': 'polite' });
  var sayTimer = null;
  function say(text) {
    found.textContent = text;
    clearTimeout(sayTimer);
    sayTimer = setTimeout(function () { found.textContent = ''; }, 3000);
  }
  app.appendChild(found);
  var bank = el('ul', { className: 'lq-bank', 'aria-label': data.bankKind === 'meanings' ? 'Meanings to find' : 'Words to find' });
  words.forEach(function (w) {
    w.item = el('li', null, [el('span', { text: w.w.bank || w.w.word, dir: 'auto' })]);
    w.state = el('span', { className: 'lq-hidden' });
    w.item.appendChild(w.state);
    bank.appendChild(w.item);
  });
  app.appendChild(bank);

  // The cells from a to b, if they lie on a row, a column or a diagonal.
  function line(a, b) {
    var dr = Math.sign(b[0] - a[0]), dc = Math.sign(b[1] - a[1]);
    var n = Math.max(Math.abs(b[0] - a[0]), Math.abs(b[1] - a[1]));
    if (dr && dc && Math.abs(b[0] - a[0]) !== Math.abs(b[1] - a[1])) return null;
    var out = [];
    for (var i = 0; i <= n; i++) out.push([a[0] + dr * i, a[1] + dc * i]);
    return out;
  }
  function paint(cls, list) {
    box.querySelectorAll('.' + cls).forEach(function (c) { c.classList.remove(cls); });
    (list || []).forEach(function (p) { cells[p[0]][p[1]].classList.add(cls); });
  }

  // Whether a word lies on exactly these squares, in this order.
  function laidOn(w, path) {
    return w.w.cells.length === path.length &&
           path.every(function (p, i) { return LQ.sameCell(p, w.w.cells[i]); });
  }
  function open(w) { return !w.found && !w.shown; }

  // A selection finds the word laid there, read from either end; or any
  // word not yet found that the letters spell, should the grid hold it twice.
  // A single square finds only a one-letter word laid on that very square.
  function select(a, b) {
    paint('lq-sel', null);
    paint('lq-start', null);
    start = null;
    var path = line(a, b);
    if (!path) return;
    var back = path.slice().reverse();
    var text = path.map(function (p) { return LQ.fold(grid[p[0]][p[1]]); }).join('');
    var backText = Array.from(text).reverse().join('');
    var hit = words.find(function (w) { return open(w) && (laidOn(w, path) || laidOn(w, back)); });
    if (!hit && path.length > 1)
      hit = words.find(function (w) { return open(w) && (w.letters === text || w.letters === backText); });
    if (!hit) {
      say('Not a word of the list.');
      return;
    }
    markFound(hit, [a, b]);
    say('Found ' + hit.w.word + '.');
    score(true);
    if (words.every(function (w) { return w.found; })) LQ.finish(words.length, words.length);
  }
  function markFound(w, ends) {
    w.found = ends;
    line(ends[0], ends[1]).forEach(function (p) { cells[p[0]][p[1]].classList.add('lq-found'); });
    drawBar(ends[0], ends[1], 'lq-bar');
    w.item.classList.add('lq-done');
    w.state.textContent = ' (found)';
  }
  function count() { return words.filter(function (w) { return w.found; }).length; }
  function progress() { LQ.progress(count() + ' of ' + words.length + ' found'); }
  // Words found one by one are work under way until the last is found;
  // Check or Show answers make them a result.
  function score(finding) {
    var n = count();
    progress();
    LQ.setScore(n, words.length, finding === true && n < words.length);
  }

  function cellAt(x, y) {
    var t = document.elementFromPoint(x, y);
    t = t && t.closest ? t.closest('.lq-wl') : null;
    return t && box.contains(t) ? [Number(t.dataset.r), Number(t.dataset.c)] : null;
  }
  var same = LQ.sameCell;

  // Pointer: press and drag to the last letter; or press and release on the
  // first letter, then on the last.
  var down = null, over = null;
  box.addEventListener('pointerdown', function (e) {
    if (locked || (e.pointerType === 'mouse' && e.button !== 0)) return;
    var p = cellAt(e.clientX, e.clientY);
    if (!p) return;
    e.preventDefault();
    box.focus({ preventScroll: true });
    down = p;
    over = p;
    if (box.setPointerCapture) box.setPointerCapture(e.pointerId);
    moveCursor(p);
    paint('lq-sel', [start || p]);
  });
  box.addEventListener('pointermove', function (e) {
    if (!down) return;
    var p = cellAt(e.clientX, e.clientY);
    if (!p || same(p, over)) return;
    over = p;
    paint('lq-sel', line(start || down, p));
  });
  function release(e) {
    if (!down) return;
    var p = (e.type === 'pointerup' && cellAt(e.clientX, e.clientY)) || over;
    var from = down;
    down = over = null;
    if (e.type === 'pointercancel') { paint('lq-sel', null); return; }
    moveCursor(p);
    if (!same(p, from)) select(from, p);
    else if (start && !same(start, p)) select(start, p);
    else mark(p);
  }
  box.addEventListener('pointerup', release);
  box.addEventListener('pointercancel', release);

  // Marks the first letter of a selection. Picked again, the square finds
  // the one-letter word laid on it; with none there, the mark goes.
  function mark(p) {
    paint('lq-sel', null);
    if (start && same(start, p)) {
      if (words.some(function (w) { return open(w) && laidOn(w, [p]); })) select(p, p);
      else cancel();
      return;
    }
    start = p;
    paint('lq-start', [p]);
  }
  function cancel() {
    start = null;
    paint('lq-sel', null);
    paint('lq-start', null);
  }

  function moveCursor(p) {
    cells[cursor[0]][cursor[1]].classList.remove('lq-cursor');
    cursor = p;
    var cell = cells[p[0]][p[1]];
    cell.classList.add('lq-cursor');
    box.setAttribute('aria-activedescendant', cell.id);
    if (start) paint('lq-sel', line(start, p));
  }
  var steps = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1],
                Home: [0, -colsN], End: [0, colsN] };
  box.addEventListener('keydown', function (e) {
    if (locked || !rowsN) return;
    var s = steps[e.key];
    if (s) {
      e.preventDefault();
      moveCursor([Math.min(rowsN - 1, Math.max(0, cursor[0] + s[0])),
                  Math.min(colsN - 1, Math.max(0, cursor[1] + s[1]))]);
    } else if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      if (start && !same(start, cursor)) select(start, cursor);
      else mark(cursor);
    } else if (e.key === 'Escape' && start) {
      cancel();
    }
  });

  function show() {
    LQ.answersShown(count(), words.length);
    locked = true;
    cancel();
    words.forEach(function (w) {
      if (w.found) return;
      w.shown = true;
      w.w.cells.forEach(function (p) { cells[p[0]][p[1]].classList.add('lq-shown'); });
      if (w.w.cells.length) drawBar(w.w.cells[0], w.w.cells[w.w.cells.length - 1], 'lq-bar lq-barshown');
      w.item.classList.add('lq-shown');
      w.state.textContent = ' (shown)';
    });
    score();
  }
  function reset() {
    locked = false;
    start = null;
    ['lq-found', 'lq-shown', 'lq-sel', 'lq-start'].forEach(function (c) { paint(c, null); });
    while (bars.firstChild) bars.removeChild(bars.firstChild);
    words.forEach(function (w) {
      w.found = w.shown = false;
      w.item.classList.remove('lq-done', 'lq-shown');
      w.state.textContent = '';
    });
    found.textContent = '';
    LQ.clearScore();
    progress();
    box.focus();
  }
  if (rowsN) moveCursor([0, 0]);
  LQ.tools(app, [LQ.button('Check', score), LQ.button('Show answers', show), LQ.button('Try again', LQ.again)]);
  LQ.keep(function () {
    return { found: words.map(function (w) { return w.found || null; }), shown: locked };
  }, function (k) {
    words.forEach(function (w, i) {
      var e = k.found[i];
      if (e && e.length === 2 && line(e[0], e[1]) && line(e[0], e[1]).every(function (p) { return cells[p[0]] && cells[p[0]][p[1]]; }))
        markFound(w, e);
    });
    if (k.shown) show();
  }, reset);
  progress();
});
