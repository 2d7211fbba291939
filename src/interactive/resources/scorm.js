// Reports to a learning platform (SCORM 1.2) when the page runs inside one:
// the best score of the checks against the pass mark, the study guide's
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
  var number = /^\s*\d+(\.\d+)?\s*$/;
  var passMark = 80;
  var given = call('LMSGetValue', 'cmi.student_data.mastery_score');
  if (number.test(given) && Number(given) <= 100) passMark = Number(given);

  // What an earlier session left: a later, worse try never lowers the score
  // nor takes back a pass.
  var status = call('LMSGetValue', 'cmi.core.lesson_status');
  var earlier = call('LMSGetValue', 'cmi.core.score.raw');
  var best = number.test(earlier) ? Math.min(100, Number(earlier)) : -1;
  // Once the page showed answers, nothing scored after it counts for more
  // than what was earned before, for the rest of the session.
  var ceiling = 100;
  var finished = false;

  function percentOf(detail) {
    var score = Number(detail.score), total = Number(detail.total);
    if (!(total > 0) || !(score >= 0)) return -1;
    return Math.round(100 * Math.min(score, total) / total);
  }
  function setStatus(s) {
    status = s;
    call('LMSSetValue', 'cmi.core.lesson_status', s);
  }

  document.addEventListener('lq-shown', function (event) {
    var percent = percentOf(event.detail || {});
    if (percent >= 0) ceiling = Math.min(ceiling, percent);
  });

  document.addEventListener('lq-score', function (event) {
    var detail = event.detail || {};
    var percent = percentOf(detail);
    if (finished || percent < 0) return;
    if (detail.partial) {
      // Work under way (a word search's words found one by one) is no result yet.
      if (status === 'passed' || status === 'failed') return;
      setStatus('incomplete');
      call('LMSCommit', '');
      return;
    }
    best = Math.max(best, Math.min(percent, ceiling));
    call('LMSSetValue', 'cmi.core.score.raw', String(best));
    call('LMSSetValue', 'cmi.core.score.min', '0');
    call('LMSSetValue', 'cmi.core.score.max', '100');
    setStatus(status === 'passed' || best >= passMark ? 'passed' : 'failed');
    call('LMSCommit', '');
  });

  document.addEventListener('lq-complete', function () {
    if (finished || status === 'passed') return;
    setStatus('completed');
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
