// Reports to a learning platform (SCORM 1.2) when the page runs inside one:
// the score of each check against the pass mark, the study guide's
// completion, and the end of the session. Outside a platform it does
// nothing at all.
(function () {
  'use strict';

  // The platform's API object in `win` or one of its parents; a window of
  // another origin on the way ends the search quietly.
  function scan(win) {
    for (var hops = 0; win && hops <= 500; hops++) {
      try {
        if (win.API) return win.API;
        if (!win.parent || win.parent === win) return null;
        win = win.parent;
      } catch (e) {
        return null;
      }
    }
    return null;
  }

  var api = scan(window);
  if (!api) {
    try {
      if (window.opener) api = scan(window.opener);
    } catch (e) {
      api = null;
    }
  }
  if (!api) return;

  function call(name, a, b) {
    try {
      return String(b === undefined ? api[name](a) : api[name](a, b));
    } catch (e) {
      return 'false';
    }
  }

  if (call('LMSInitialize', '') !== 'true') return;

  // The platform gives the pass mark of the package's manifest.
  var passMark = 80;
  var given = call('LMSGetValue', 'cmi.student_data.mastery_score');
  if (/^\s*\d+(\.\d+)?\s*$/.test(given) && Number(given) <= 100) passMark = Number(given);

  var finished = false;

  document.addEventListener('lq-score', function (event) {
    var detail = event.detail || {};
    var score = Number(detail.score), total = Number(detail.total);
    if (finished || !(total > 0) || !(score >= 0)) return;
    var percent = Math.round(100 * Math.min(score, total) / total);
    call('LMSSetValue', 'cmi.core.score.raw', String(percent));
    call('LMSSetValue', 'cmi.core.score.min', '0');
    call('LMSSetValue', 'cmi.core.score.max', '100');
    call('LMSSetValue', 'cmi.core.lesson_status', percent >= passMark ? 'passed' : 'failed');
    call('LMSCommit', '');
  });

  document.addEventListener('lq-complete', function () {
    if (finished) return;
    call('LMSSetValue', 'cmi.core.lesson_status', 'completed');
    call('LMSCommit', '');
  });

  function finish() {
    if (finished) return;
    finished = true;
    call('LMSFinish', '');
  }
  window.addEventListener('pagehide', finish);
  window.addEventListener('unload', finish);
})();
