// A try from its start to its end, shared by every activity: the progress
// line, the timer the teacher may show, the finishing panel, and what the
// student did kept in sessionStorage so that a reload (or a phone that
// dropped the tab) carries on where it was, until "Try again".
'use strict';

(function (LQ) {
  var el = LQ.el;
  var started = Date.now();   // of this try, less the time of earlier page loads
  var stopped = null;         // ms the finished try took
  var clock = null, clockTimer = null;
  var progressBox = null;
  var panel = null;
  var keeper = null;          // {get, set} of the activity
  var againFn = null;
  var ended = null;           // what the finishing panel said: [score, total, lines]

  // The key of this page's data: another page, or the same file made again,
  // does not pick up what was done on this one.
  var key = null;
  function storeKey() {
    if (key) return key;
    var text = (document.getElementById('lq-data') || {}).textContent || '';
    // Some 8,000 characters spread over the data, and its length: a long
    // list costs no more than a short one.
    var h = 5381, step = Math.max(1, Math.floor(text.length / 8192));
    for (var i = 0; i < text.length; i += step) h = ((h * 33) ^ text.charCodeAt(i)) >>> 0;
    return (key = 'lq-play:' + location.pathname + ':' + text.length.toString(36) + '.' + h.toString(36));
  }
  function storage() {
    try { return window.sessionStorage; } catch (e) { return null; }
  }
  function save() {
    var s = storage();
    if (!s || !keeper) return;
    try {
      s.setItem(storeKey(), JSON.stringify({ state: keeper.get(), elapsed: elapsed(), stopped: stopped, ended: ended }));
    } catch (e) { /* full or refused: the try simply is not kept */ }
  }
  function forget() {
    var s = storage();
    if (s) try { s.removeItem(storeKey()); } catch (e) { /* nothing kept */ }
  }

  function elapsed() { return stopped !== null ? stopped : Date.now() - started; }
  function clockText(ms) {
    var s = Math.floor(ms / 1000);
    var h = Math.floor(s / 3600), m = Math.floor(s / 60) % 60;
    var ss = String(s % 60).padStart(2, '0');
    return h ? h + ':' + String(m).padStart(2, '0') + ':' + ss : m + ':' + ss;
  }
  function tick() { if (clock) clock.textContent = 'Time: ' + clockText(elapsed()); }

  // The line above the activity: progress and, when the teacher asked for
  // it, the timer (updated every second, not announced).
  function bar(app, data) {
    progressBox = el('span', { className: 'lq-progress' });
    var line = el('p', { className: 'lq-status' }, [progressBox]);
    if (data.timer) {
      clock = el('span', { className: 'lq-timer' });
      line.appendChild(clock);
      tick();
      clockTimer = setInterval(tick, 1000);
    }
    app.appendChild(line);
  }
  function progress(text) { if (progressBox) progressBox.textContent = text; }

  // The line of feedback chosen by the score.
  function feedback(percent) {
    if (percent >= 100) return 'Perfect! Every answer is right.';
    if (percent >= 80) return 'Great work: only a few left to learn.';
    if (percent >= 50) return 'Good progress. Try again to get the rest.';
    return 'Keep practising: every try teaches you more.';
  }

  // The try is over: the panel with the score, the time and the feedback;
  // lines: more to say (e.g. the flash cards' rounds).
  function finish(score, total, lines, quiet) {
    if (stopped === null) stopped = Date.now() - started;
    ended = [score, total, lines || []];
    tick();
    var percent = total > 0 ? Math.round(100 * score / total) : 0;
    hidePanel();
    var title = el('h2', { id: 'lq-finish-title', text: 'Finished!', tabIndex: -1 });
    var kids = [title,
      el('p', { className: 'lq-finish-score', text: 'Score: ' + score + ' of ' + total + ' (' + percent + ' %)' }),
      el('p', { text: 'Time taken: ' + clockText(stopped) })];
    (lines || []).forEach(function (t) { kids.push(el('p', { text: t })); });
    kids.push(el('p', { className: 'lq-feedback', text: feedback(percent) }));
    kids.push(LQ.button('Try again', again));
    panel = el('section', { className: 'lq-finish', 'aria-labelledby': 'lq-finish-title' }, kids);
    // Just under the buttons that follow the score.
    var scoreBox = document.querySelector('.lq-score');
    var tools = scoreBox && scoreBox.nextElementSibling;
    if (tools) tools.parentNode.insertBefore(panel, tools.nextSibling);
    else document.getElementById('lq-app').appendChild(panel);
    if (quiet) return;
    title.focus({ preventScroll: true });
    panel.scrollIntoView({ block: 'center' });
    save();
  }
  function hidePanel() {
    if (panel && panel.parentNode) panel.parentNode.removeChild(panel);
    panel = null;
  }

  // "Try again": a fresh try, nothing kept of the last one (what a learning
  // platform was told stays told).
  function again() {
    hidePanel();
    forget();
    started = Date.now();
    stopped = ended = null;
    tick();
    if (againFn) againFn();
  }

  // The activity's state to keep (get) and to put back (set), and its own
  // reset. The state is saved after whatever the student does.
  function keep(get, set, reset) {
    keeper = { get: get, set: set };
    againFn = reset;
    var s = storage(), kept = null;
    try { kept = s && JSON.parse(s.getItem(storeKey()) || 'null'); } catch (e) { kept = null; }
    if (kept && kept.state) {
      started = Date.now() - (Number(kept.elapsed) || 0);
      try { set(kept.state); } catch (e) { forget(); }
      if (kept.stopped !== null && kept.stopped !== undefined) stopped = Number(kept.stopped);
      tick();
      // A finished try shows its panel again, without taking the focus.
      var e = kept.ended;
      if (stopped !== null && Array.isArray(e) && e.length === 3)
        finish(Number(e[0]) || 0, Number(e[1]) || 0, (Array.isArray(e[2]) ? e[2] : []).map(String), true);
    }
    // Saved as each event ends its way up, after the activity's own
    // handlers, at once: a write left to the page's hiding may come too late.
    ['input', 'change', 'click', 'keyup', 'pointerup'].forEach(function (t) {
      document.addEventListener(t, save);
    });
    document.addEventListener('visibilitychange', save);
    window.addEventListener('pagehide', save);
  }

  LQ.bar = bar;
  LQ.progress = progress;
  LQ.finish = finish;
  LQ.again = again;
  LQ.keep = keep;
  LQ.save = save;
  LQ.finished = function () { return stopped !== null; };
})(LQ);
