// Shared by every interactive activity: reads the page's data, builds the
// heading, the score and the buttons, and starts the activity's own script.
// Every list text reaches the page through textContent, never as markup.
'use strict';

var LQ = (function () {
  var scoreBox = null;

  // Makes an element. props: attributes (aria-*, role, ...) or properties
  // (className, type, ...); kids: nodes or texts (texts become text nodes).
  function el(tag, props, kids) {
    var e = document.createElement(tag);
    if (props) {
      Object.keys(props).forEach(function (k) {
        var v = props[k];
        if (v === null || v === undefined || v === false) return;
        if (k === 'text') e.textContent = v;
        else if (k.indexOf('aria-') === 0 || k === 'role' || k.indexOf('data-') === 0) e.setAttribute(k, v);
        else e[k] = v;
      });
    }
    (kids || []).forEach(function (kid) {
      if (kid !== null && kid !== undefined)
        e.appendChild(typeof kid === 'string' ? document.createTextNode(kid) : kid);
    });
    return e;
  }

  function button(label, onClick, props) {
    var b = el('button', Object.assign({ type: 'button', text: label }, props || {}));
    b.addEventListener('click', onClick);
    return b;
  }

  // Letters as the student would see them: one form for accented letters
  // (typed or picked), without regard to case, blanks trimmed, and the
  // typographic apostrophes and quotes a phone keyboard puts in as the plain
  // ones a list holds. Accents still count.
  function fold(s) {
    return String(s || '').normalize('NFC').replace(/[\u2019\u2018\u02BC\u2032]/g, "'")
      .replace(/[\u201C\u201D\u201E]/g, '"').toUpperCase().replace(/\s+/g, ' ').trim();
  }
  function same(a, b) { return fold(a) === fold(b); }

  function shuffle(a) {
    for (var i = a.length - 1; i > 0; i--) {
      var j = Math.floor(Math.random() * (i + 1));
      var t = a[i]; a[i] = a[j]; a[j] = t;
    }
    return a;
  }

  var hexColor = /^#[0-9a-fA-F]{6}$/;
  // A picture (a data: address) as a CSS url() value: quoted, so nothing breaks out.
  function cssUrl(name) { return 'url(' + JSON.stringify(String(name)) + ')'; }

  // The score shown and told to whoever listens (a learning platform);
  // partial: work under way, not yet a result (the words found so far).
  function setScore(score, total, partial) {
    scoreBox.textContent = 'Score: ' + score + ' of ' + total;
    document.dispatchEvent(new CustomEvent('lq-score', { detail: { score: score, total: total, partial: !!partial } }));
  }
  // Answers are about to be shown; score of total is what was earned before.
  function answersShown(score, total) {
    document.dispatchEvent(new CustomEvent('lq-shown', { detail: { score: score, total: total } }));
  }

  // Squares of a grid as [row, column].
  function sameCell(a, b) { return !!(a && b && a[0] === b[0] && a[1] === b[1]); }
  function cellIndex(list, p) {
    for (var i = 0; i < list.length; i++) if (sameCell(list[i], p)) return i;
    return -1;
  }

  // A grid of squares in the app, one element a square (make(square, r, c));
  // the stylesheet lays the box out in as many columns as the grid has.
  // rows: each row in an element of role "row" (that takes no room).
  function grid(app, squares, props, make, rows) {
    var box = el('div', props);
    squares.forEach(function (row, r) {
      var parent = box;
      if (rows) {
        parent = el('div', { role: 'row' });
        parent.style.display = 'contents';
        box.appendChild(parent);
      }
      row.forEach(function (sq, c) { parent.appendChild(make(sq, r, c)); });
    });
    var frame = el('div', { className: 'lq-gridbox' }, [box]);
    frame.style.setProperty('--cols', squares.length ? squares[0].length : 0);
    frame.style.setProperty('--rows', squares.length || 1);
    app.appendChild(frame);
    return box;
  }
  function clearScore() { scoreBox.textContent = ''; }

  function header(app, data) {
    var h = data.heading || {};
    var title = el('h1', { text: data.title || document.title });
    title.style.fontWeight = h.bold ? 'bold' : 'normal';
    if (h.italic) title.style.fontStyle = 'italic';
    if (h.underline) title.style.textDecoration = 'underline';
    if (h.font) title.style.fontFamily = JSON.stringify(String(h.font)) + ', sans-serif';
    if (hexColor.test(h.color || '')) title.style.color = h.color;
    var head = el('header', { className: 'lq-head' });
    if (data.clipArt) head.appendChild(el('img', { src: data.clipArt, alt: '' }));
    head.appendChild(title);
    app.appendChild(head);

    var bg = data.background || {};
    if (hexColor.test(bg.color || '')) document.body.style.backgroundColor = bg.color;
    if (bg.picture) document.body.style.backgroundImage = cssUrl(bg.picture);
    if (data.directions) app.appendChild(el('p', { className: 'lq-directions', text: data.directions }));
    scoreBox = el('p', { className: 'lq-score', role: 'status', 'aria-live': 'polite' });
  }

  // Builds the page for the data's kind with the builder the activity's
  // script registered. The builder returns the section to show; the score
  // goes just above the buttons (tools) it made.
  function start(kind, build) {
    var app = document.getElementById('lq-app');
    var data;
    try {
      data = JSON.parse(document.getElementById('lq-data').textContent);
    } catch (e) {
      app.textContent = 'This page is damaged: its activity could not be read.';
      throw e;
    }
    if (data.kind !== kind) return;
    app.textContent = '';
    header(app, data);
    LQ.bar(app, data);
    build(app, data);
    window.lqReady = true;
  }

  // The characters of `texts` a plain US keyboard lacks (anything outside
  // printable ASCII), each once, in the order the list has them.
  function specialLetters(texts) {
    var seen = {}, out = [];
    texts.forEach(function (t) {
      Array.from(String(t || '').normalize('NFC')).forEach(function (ch) {
        var code = ch.codePointAt(0);
        if ((code >= 0x20 && code <= 0x7E) || /\s/.test(ch) || seen[ch]) return;
        seen[ch] = true;
        out.push(ch);
      });
    });
    return out;
  }

  // The box an activity types into that last had the focus.
  var lastBox = null;
  document.addEventListener('focusin', function (e) {
    var t = e.target;
    if (t && t.tagName === 'INPUT' && t.type === 'text') lastBox = t;
  });
  // Puts ch in place of the selection of the last box typed into, as typing would.
  function insertAtCaret(ch) {
    var box = lastBox;
    if (!box || box.readOnly || box.disabled) return;
    var from = box.selectionStart, to = box.selectionEnd;
    if (from === null) from = to = box.value.length;
    box.setRangeText(ch, from, to, 'end');
    box.focus();
    box.dispatchEvent(new Event('input', { bubbles: true }));
  }

  // A bar of the list's letters that a keyboard lacks, for any script; each
  // press puts its letter in (insert(ch); by default at the caret of the box
  // last typed into). A long set wraps and scrolls. Nothing when the list
  // has none.
  function specialBar(parent, texts, insert, before) {
    var letters = specialLetters(texts);
    if (!letters.length) return null;
    var bar = el('div', { className: 'lq-specials' + (letters.length > 40 ? ' lq-many' : ''), role: 'group',
                          'aria-label': 'Special letters', dir: 'auto' });
    letters.forEach(function (ch) {
      var b = button(ch, function () { (insert || insertAtCaret)(ch); }, { 'aria-label': 'Type ' + ch });
      // Keeps the focus (and so the phone's keyboard) in the box.
      b.addEventListener('pointerdown', function (e) { e.preventDefault(); });
      bar.appendChild(b);
    });
    parent.insertBefore(bar, before || null);
    return bar;
  }

  // A row of buttons with the score just above it.
  function tools(app, buttons) {
    app.appendChild(scoreBox);
    var bar = el('div', { className: 'lq-tools', role: 'group', 'aria-label': 'Activity buttons' }, buttons);
    app.appendChild(bar);
    return bar;
  }

  // Marks a box or a question right, wrong or shown, in colour and in words.
  function mark(markEl, target, state) {
    ['lq-right', 'lq-wrong', 'lq-shown', 'lq-unseen'].forEach(function (c) {
      markEl.classList.remove(c);
      if (target) target.classList.remove(c);
    });
    markEl.textContent = '';
    if (!state) return;
    markEl.classList.add('lq-' + state);
    if (target) target.classList.add('lq-' + state);
    markEl.textContent = { right: '\u2713 right', wrong: '\u2717 wrong', shown: 'answer shown', unseen: 'not seen' }[state];
  }

  // Boxes the student types answers into, one a row ({item, input, mark,
  // shown, hint?}): "Check" marks each and scores, and with every box filled
  // ends the try; "Show answers" fills in the rest (they count as not
  // found), "Try again" empties them all. The list's special letters sit in
  // a bar that stays in view under the boxes.
  function typedAnswers(app, rows) {
    function right(r) { return !r.shown && same(r.input.value, r.item.answer); }
    function score() { return rows.filter(right).length; }
    function filled() { return rows.filter(function (r) { return r.input.value.trim() !== ''; }).length; }
    function progress() { LQ.progress(filled() + ' of ' + rows.length + ' answered'); }
    function check() {
      rows.forEach(function (r) {
        if (r.shown) return;
        var ok = right(r);
        mark(r.mark, r.input, ok ? 'right' : 'wrong');
        r.input.setAttribute('aria-invalid', ok ? 'false' : 'true');
      });
      setScore(score(), rows.length);
      if (filled() === rows.length) LQ.finish(score(), rows.length);
    }
    function showRow(r) {
      r.shown = true;
      r.input.value = r.item.answer;
      r.input.removeAttribute('aria-invalid');
      mark(r.mark, r.input, 'shown');
    }
    function lock(r) {
      r.input.readOnly = true;
      if (r.hint) r.hint.disabled = true;
    }
    function show() {
      var n = score();
      answersShown(n, rows.length);
      rows.forEach(function (r) {
        if (!right(r)) showRow(r);
        else mark(r.mark, r.input, 'right');
        lock(r);
      });
      setScore(n, rows.length);
      progress();
    }
    function reset() {
      rows.forEach(function (r) {
        r.shown = false;
        r.input.value = '';
        r.input.readOnly = false;
        if (r.hint) r.hint.disabled = false;
        r.input.removeAttribute('aria-invalid');
        mark(r.mark, r.input, null);
      });
      clearScore();
      progress();
      if (rows.length) rows[0].input.focus();
    }
    rows.forEach(function (r) {
      // A box typed into after a check loses its mark.
      r.input.addEventListener('input', function () {
        if (r.input.readOnly) return;
        r.input.removeAttribute('aria-invalid');
        mark(r.mark, r.input, null);
        progress();
      });
    });
    var tools = LQ.tools(app, [button('Check', check), button('Show answers', show), button('Try again', LQ.again)]);
    var bar = specialBar(app, rows.map(function (r) { return r.item.answer; }), null, tools.previousSibling);
    if (bar) bar.classList.add('lq-stick');
    LQ.keep(function () {
      return { values: rows.map(function (r) { return r.input.value; }),
               shown: rows.map(function (r) { return !!r.shown; }),
               locked: rows.some(function (r) { return r.input.readOnly; }) };
    }, function (k) {
      rows.forEach(function (r, i) {
        r.input.value = String(k.values[i] || '');
        if (k.shown[i]) { showRow(r); r.input.readOnly = true; }
        if (k.locked) lock(r);
      });
    }, reset);
    progress();
    return { score: score };
  }

  return { el: el, button: button, fold: fold, same: same, shuffle: shuffle, start: start,
           tools: tools, setScore: setScore, clearScore: clearScore, answersShown: answersShown,
           mark: mark, typedAnswers: typedAnswers, specialBar: specialBar, specialLetters: specialLetters, sameCell: sameCell, cellIndex: cellIndex, grid: grid };
})();
