// Crossword: typing fills the current word and moves along it; arrows move,
// Enter and Shift+Enter go to the next and previous clue, Space, a second
// click or a tap on the clue bar turns between Across and Down; Tab leaves
// the grid like any control. Letters compare without regard to case, but
// accents count. The clue of the focused square stays in sight above the
// grid; on a wide window the clues stand beside it.
'use strict';

LQ.start('crossword', function (app, data) {
  var el = LQ.el;
  var grid = data.grid;
  var rowsN = grid.length;
  var colsN = rowsN ? grid[0].length : 0;
  var cells = [];          // [r][c] -> {answer, input, box, words: {across, down}} or null
  var words = [];          // every clue, across first: {dir, clue, cells: [[r, c]], revealed, button}
  var current = null;      // [r, c]
  var dir = 'across';
  var locked = false;

  var layout = el('div', { className: 'lq-cwlayout' });
  var main = el('div', { className: 'lq-cwmain' });
  layout.appendChild(main);
  app.appendChild(layout);
  // Tapping the bar turns the direction; the focus stays in the grid.
  var clueBar = LQ.button('', function () { toggle(); focusCell(current); },
                          { className: 'lq-cluebar', tabIndex: -1, dir: 'auto' });
  clueBar.addEventListener('pointerdown', function (e) { e.preventDefault(); });

  var box = LQ.grid(main, grid, { className: 'lq-cw lq-grid', role: 'group', 'aria-label': 'Crossword grid' },
                    function (sq, r, c) {
                      var row = cells[r] = cells[r] || [];
                      if (!sq) {
                        row.push(null);
                        return el('div', { className: 'lq-block', 'aria-hidden': 'true' });
                      }
                      var input = el('input', { type: 'text', tabIndex: -1, autocomplete: 'off', spellcheck: false,
                                                autocapitalize: 'characters', 'data-r': r, 'data-c': c });
                      input.setAttribute('autocorrect', 'off');
                      var cellBox = el('div', { className: 'lq-cell' },
                                       [sq.number ? el('span', { className: 'lq-num', 'aria-hidden': 'true', text: String(sq.number) }) : null, input]);
                      row.push({ answer: sq.letter, input: input, box: cellBox, words: {} });
                      return cellBox;
                    });

  // The bar as wide as the grid, right above it.
  box.parentNode.insertBefore(clueBar, box);

  // A word's squares run from its first square to the next black square or the edge.
  function addWords(list, d) {
    (list || []).forEach(function (clue) {
      var w = { dir: d, clue: clue, cells: [], revealed: false };
      var r = clue.row, c = clue.col;
      while (r < rowsN && c < colsN && cells[r][c]) {
        w.cells.push([r, c]);
        cells[r][c].words[d] = w;
        if (d === 'across') c++; else r++;
      }
      words.push(w);
    });
  }
  addWords(data.across, 'across');
  addWords(data.down, 'down');
  words.forEach(function (w) {
    w.cells.forEach(function (p) {
      var sq = cells[p[0]][p[1]];
      var names = ['across', 'down'].filter(function (d) { return sq.words[d]; }).map(function (d) {
        var o = sq.words[d];
        return o.clue.number + ' ' + (d === 'across' ? 'Across' : 'Down') + ', letter ' +
               (LQ.cellIndex(o.cells, p) + 1) + ' of ' + o.cells.length;
      });
      sq.input.setAttribute('aria-label', names.join('; '));
    });
  });

  main.appendChild(el('p', { className: 'lq-keys',
    text: 'Keys: arrows move \u00B7 Enter next clue, Shift+Enter previous \u00B7 Space turns Across/Down \u00B7 Tab leaves the grid' }));
  // Letters students often cannot type: pressing one puts it in the current square.
  LQ.specialBar(main, words.map(function (w) { return w.clue.answer; }), function (ch) {
    if (current && !locked) put(ch);
  });

  var clueBox = el('div', { className: 'lq-clues' });
  ['across', 'down'].forEach(function (d) {
    var list = el('ol', { 'aria-label': d === 'across' ? 'Across' : 'Down' });
    words.filter(function (w) { return w.dir === d; }).forEach(function (w) {
      w.button = LQ.button(w.clue.number + '. ', function () {
        dir = d;
        focusCell(w.cells[0]);
      }, { className: 'lq-clue' });
      w.button.appendChild(el('span', { text: w.clue.clue, dir: 'auto' }));
      w.button.appendChild(el('span', { className: 'lq-hidden', text: ', ' + (d === 'across' ? 'Across' : 'Down') }));
      list.appendChild(el('li', null, [w.button]));
    });
    clueBox.appendChild(el('section', null, [el('h2', { text: d === 'across' ? 'Across' : 'Down' }), list]));
  });
  layout.appendChild(clueBox);

  function sqAt(p) { return p && cells[p[0]] ? cells[p[0]][p[1]] : null; }
  function word() { var sq = sqAt(current); return sq ? sq.words[dir] : null; }

  function focusCell(p) {
    var sq = sqAt(p);
    if (sq) sq.input.focus();
  }
  // Highlights the current word and square; only the current square is a tab stop.
  function draw() {
    box.querySelectorAll('.lq-word, .lq-here').forEach(function (e) { e.classList.remove('lq-word', 'lq-here'); });
    clueBox.querySelectorAll('.lq-word').forEach(function (e) { e.classList.remove('lq-word'); });
    var w = word();
    if (w) {
      w.cells.forEach(function (p) { cells[p[0]][p[1]].box.classList.add('lq-word'); });
      w.button.classList.add('lq-word');
      clueBar.textContent = w.clue.number + ' ' + (dir === 'across' ? 'Across' : 'Down') + ': ' + w.clue.clue;
    }
    var sq = sqAt(current);
    if (sq) {
      sq.box.classList.add('lq-here');
      if (w) {
        var i = LQ.cellIndex(w.cells, current);
        sq.input.setAttribute('aria-label', w.clue.number + ' ' + (dir === 'across' ? 'Across' : 'Down') +
                              ', letter ' + (i + 1) + ' of ' + w.cells.length + ': ' + w.clue.clue);
      }
    }
  }
  function setCurrent(p) {
    var old = sqAt(current);
    if (old) old.input.tabIndex = -1;
    current = p;
    var sq = sqAt(p);
    sq.input.tabIndex = 0;
    if (!sq.words[dir]) dir = dir === 'across' ? 'down' : 'across';
    draw();
  }

  function toggle() {
    var sq = sqAt(current);
    var other = dir === 'across' ? 'down' : 'across';
    if (sq && sq.words[other]) { dir = other; draw(); }
  }

  // Along the current word: the next (step 1) or previous (-1) square.
  function along(step) {
    var w = word();
    if (!w) return null;
    return w.cells[LQ.cellIndex(w.cells, current) + step] || null;
  }

  // One letter into the current square, then on to the next square of the word.
  function put(ch) {
    var sq = sqAt(current);
    if (!sq || locked) return;
    sq.input.value = ch.normalize('NFC').toUpperCase();
    unmark(sq);
    progress();
    var next = along(1);
    if (next) focusCell(next); else focusCell(current);
  }

  // Arrows go square by square, over black squares, and turn the direction to theirs.
  function move(dr, dc) {
    var d = dr ? 'down' : 'across';
    if (dir !== d && sqAt(current).words[d]) { dir = d; draw(); return; }
    var r = current[0] + dr, c = current[1] + dc;
    while (r >= 0 && r < rowsN && c >= 0 && c < colsN) {
      if (cells[r][c]) { focusCell([r, c]); return; }
      r += dr; c += dc;
    }
  }

  // A square typed into or emptied loses the marks of a check.
  function unmark(sq) {
    sq.box.classList.remove('lq-wrong', 'lq-shown');
    sq.input.removeAttribute('aria-invalid');
  }
  function clear(sq) {
    sq.input.value = '';
    unmark(sq);
    progress();
  }
  function filled(w) { return w.cells.every(function (p) { return cells[p[0]][p[1]].input.value !== ''; }); }
  function progress() {
    LQ.progress(words.filter(filled).length + ' of ' + words.length + ' words');
  }

  // Enter to the next clue, Shift+Enter to the previous, round the list.
  function nextClue(back) {
    if (!words.length) return;
    var i = (words.indexOf(word()) + (back ? -1 : 1) + words.length) % words.length;
    dir = words[i].dir;
    var target = words[i].cells.find(function (p) { return !cells[p[0]][p[1]].input.value; }) || words[i].cells[0];
    focusCell(target);
    if (LQ.sameCell(current, target)) draw();
  }

  box.addEventListener('focusin', function (e) {
    var t = e.target;
    if (t.tagName !== 'INPUT') return;
    setCurrent([Number(t.dataset.r), Number(t.dataset.c)]);
    t.select();
  });
  var pressedOn = null;
  box.addEventListener('pointerdown', function (e) {
    var t = e.target.closest('.lq-cell');
    pressedOn = t && current && sqAt(current).box === t ? t : null;
  });
  box.addEventListener('click', function (e) {
    var t = e.target.closest('.lq-cell');
    if (t && t === pressedOn) toggle();
    pressedOn = null;
  });
  box.addEventListener('keydown', function (e) {
    if (e.target.tagName !== 'INPUT' || e.isComposing) return;
    var sq = sqAt(current);
    switch (e.key) {
    case 'ArrowUp': e.preventDefault(); move(-1, 0); break;
    case 'ArrowDown': e.preventDefault(); move(1, 0); break;
    case 'ArrowLeft': e.preventDefault(); move(0, -1); break;
    case 'ArrowRight': e.preventDefault(); move(0, 1); break;
    case ' ': e.preventDefault(); toggle(); break;
    case 'Enter': e.preventDefault(); nextClue(e.shiftKey); break;
    case 'Backspace':
      e.preventDefault();
      if (locked) break;
      if (sq.input.value) { clear(sq); break; }
      var prev = along(-1);
      if (prev) { clear(cells[prev[0]][prev[1]]); focusCell(prev); }
      break;
    case 'Delete': e.preventDefault(); if (!locked) clear(sq); break;
    }
  });
  // Whatever was typed (a key, a dead-key accent, a phone keyboard) arrives
  // here; the square keeps the last letter.
  function typed(input, text) {
    var letters = Array.from((text || input.value).normalize('NFC').replace(/\s/g, ''));
    input.value = '';
    if (letters.length && !locked) put(letters[letters.length - 1]);
  }
  box.addEventListener('input', function (e) {
    if (e.isComposing) return;
    typed(e.target, e.data);
  });
  box.addEventListener('compositionend', function (e) { typed(e.target, e.data); });

  function right(p) {
    var sq = cells[p[0]][p[1]];
    return LQ.same(sq.input.value, sq.answer);
  }
  function score() {
    return words.filter(function (w) { return !w.revealed && w.cells.every(right); }).length;
  }
  function check() {
    words.forEach(function (w) {
      w.cells.forEach(function (p) {
        var sq = cells[p[0]][p[1]];
        var wrong = sq.input.value !== '' && !right(p);
        sq.box.classList.toggle('lq-wrong', wrong);
        if (wrong) sq.input.setAttribute('aria-invalid', 'true'); else sq.input.removeAttribute('aria-invalid');
      });
      w.button.classList.toggle('lq-right', !w.revealed && w.cells.every(right));
    });
    LQ.setScore(score(), words.length);
    if (words.every(filled)) LQ.finish(score(), words.length);
  }
  function reveal(w) {
    if (!w) return;
    if (!w.cells.every(right)) w.revealed = true;
    w.cells.forEach(function (p) {
      var sq = cells[p[0]][p[1]];
      if (!right(p)) {
        sq.input.value = sq.answer;
        sq.box.classList.add('lq-shown');
      }
      sq.box.classList.remove('lq-wrong');
      sq.input.removeAttribute('aria-invalid');
    });
  }
  function revealWord() {
    var w = word();
    if (w && !w.cells.every(right)) LQ.answersShown(score(), words.length);
    reveal(w);
    progress();
    focusCell(current);
  }
  function revealAll() {
    var before = words.map(function (w) { return !w.revealed && w.cells.every(right); });
    LQ.answersShown(before.filter(Boolean).length, words.length);
    words.forEach(function (w, i) { if (!before[i]) { w.revealed = true; reveal(w); } });
    lock();
    LQ.setScore(score(), words.length);
    progress();
  }
  function lock() {
    locked = true;
    words.forEach(function (w) { w.cells.forEach(function (p) { cells[p[0]][p[1]].input.readOnly = true; }); });
  }
  function reset() {
    locked = false;
    words.forEach(function (w) {
      w.revealed = false;
      w.button.classList.remove('lq-right');
      w.cells.forEach(function (p) {
        var sq = cells[p[0]][p[1]];
        sq.input.value = '';
        sq.input.readOnly = false;
        sq.input.removeAttribute('aria-invalid');
        sq.box.classList.remove('lq-wrong', 'lq-shown');
      });
    });
    LQ.clearScore();
    progress();
    if (words.length) { dir = words[0].dir; focusCell(words[0].cells[0]); }
  }

  var tools = LQ.tools(main, [LQ.button('Check', check), LQ.button('Reveal word', revealWord),
                              LQ.button('Reveal all', revealAll), LQ.button('Try again', LQ.again)]);
  LQ.keep(function () {
    return { values: cells.map(function (row) { return row.map(function (sq) { return sq ? sq.input.value : null; }); }),
             revealed: words.map(function (w) { return w.revealed; }), locked: locked };
  }, function (k) {
    cells.forEach(function (row, r) {
      row.forEach(function (sq, c) { if (sq) sq.input.value = String((k.values[r] || [])[c] || '').slice(0, 2); });
    });
    words.forEach(function (w, i) { if (k.revealed[i]) reveal(w); w.revealed = !!k.revealed[i]; });
    if (k.locked) lock();
  }, reset);
  progress();
  if (words.length) {
    dir = words[0].dir;
    setCurrent(words[0].cells[0]);
  }
});
