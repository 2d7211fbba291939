// Plays SCORM packages of the interactive page under a real SCORM 1.2
// runtime (scorm-again's Scorm12API as window.API of the launching page),
// served with the unzipped packages from one loopback origin, in headless
// Chromium. Each package is solved once fully and once with one wrong answer;
// the test checks what the runtime recorded at each commit (score, status)
// and that the session is finished once when the page goes. In the same
// sessions: a worse try after a pass, and a full score after the answers were
// shown, change nothing; the word search is incomplete until its end. Later
// sessions start from what an earlier one left, which a worse try never lowers.
//
// usage: node scorm.mjs <folder of unzipped packages> <plan.json>
// plan.json: [{"name": "fillin", "passMark": 80}, ...], one folder per name.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

const [packagesDir, planFile] = process.argv.slice(2);
const plan = JSON.parse(fs.readFileSync(planFile, 'utf8'));
const runtime = fs.readFileSync(createRequire(import.meta.url).resolve('scorm-again/scorm12'), 'utf8');
let passed = 0;
let failed = 0;
const check = (ok, what) => {
  if (ok) passed++;
  else { failed++; console.log(`FAIL ${what}`); }
};

// The launching page of a learning platform: the runtime as window.API, the
// mastery score and launch file read from the package's manifest, the SCO in
// a frame. Every call the page makes is recorded with the data at that time.
const launcher = `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Platform</title>
<script src="/runtime.js"></script></head><body>
<script>
(async () => {
  const query = new URLSearchParams(location.search);
  const pkg = query.get('pkg');
  const xml = new DOMParser().parseFromString(await (await fetch('/pkg/' + pkg + '/imsmanifest.xml')).text(), 'application/xml');
  const adlcp = 'http://www.adlnet.org/xsd/adlcp_rootv1p2';
  const sco = [...xml.getElementsByTagName('resource')].find(r => r.getAttributeNS(adlcp, 'scormtype') === 'sco');
  const mastery = xml.getElementsByTagNameNS(adlcp, 'masteryscore')[0];
  // The status is what the page sets, not the runtime's own reckoning.
  window.API = new Scorm12API({ mastery_override: false, logLevel: 4 });
  window.calls = [];
  const record = name => () => window.calls.push({
    name, raw: API.cmi.core.score.raw, min: API.cmi.core.score.min, max: API.cmi.core.score.max,
    status: API.cmi.core.lesson_status });
  for (const name of ['LMSInitialize', 'LMSCommit', 'LMSFinish']) API.on(name, record(name));
  API.loadFromJSON({ student_data: { mastery_score: mastery ? mastery.textContent.trim() : '' } }, 'cmi');
  // A later session: what the platform kept of the earlier one.
  if (query.has('status'))
    API.loadFromJSON({ core: { lesson_status: query.get('status'), score: { raw: query.get('raw') } } }, 'cmi');
  window.launched = { href: sco && sco.getAttribute('href'), mastery: mastery && mastery.textContent.trim() };
  const frame = document.createElement('iframe');
  frame.name = 'sco';
  frame.style.width = '1200px';
  frame.style.height = '800px';
  frame.src = '/pkg/' + pkg + '/' + sco.getAttribute('href');
  document.body.appendChild(frame);
})();
</script></body></html>`;

const types = { '.htm': 'text/html; charset=utf-8', '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                '.xml': 'application/xml', '.gif': 'image/gif', '.jpg': 'image/jpeg', '.png': 'image/png' };
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  const send = (code, type, body) => { res.writeHead(code, { 'Content-Type': type }); res.end(body); };
  if (url.pathname === '/launch.html') return send(200, types['.html'], launcher);
  if (url.pathname === '/runtime.js') return send(200, types['.js'], runtime);
  if (url.pathname.startsWith('/pkg/')) {
    const file = path.resolve(packagesDir, decodeURIComponent(url.pathname.slice(5)));
    if (file.startsWith(path.resolve(packagesDir) + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile())
      return send(200, types[path.extname(file)] || 'application/octet-stream', fs.readFileSync(file));
  }
  send(404, 'text/plain', 'not found');
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
// In every frame: the scores the page announces.
await context.addInitScript(() => {
  window.__scores = [];
  window.__complete = 0;
  document.addEventListener('lq-score', e => window.__scores.push(e.detail));
  document.addEventListener('lq-complete', () => window.__complete++);
});

// ---- solving a real page, by what a student does ------------------------
// The first of its name: the finishing panel has a "Try again" of its own.
const button = (frame, name) => frame.getByRole('button', { name, exact: true }).first();
const cwWords = d => [...d.across.map(w => ({ ...w, dir: 'across' })), ...d.down.map(w => ({ ...w, dir: 'down' }))];
function cwCells(d, w) {
  const out = [];
  for (let r = w.row, c = w.col; r < d.grid.length && c < d.grid[0].length && d.grid[r][c];) {
    out.push([r, c, d.grid[r][c].letter]);
    if (w.dir === 'across') c++; else r++;
  }
  return out;
}
// Each solver plays the page, one answer wrong when `wrong`, and returns
// the score it expects the page to announce.
const solvers = {
  async wordsearch(frame, d, wrong) {
    d.words.forEach((w, i) => { w.skip = wrong && i === 0; });
    // What the runtime holds after each word found.
    d.held = [];
    for (const w of d.words) {
      if (w.skip) continue;
      const [a, b] = [w.cells[0], w.cells[w.cells.length - 1]];
      await frame.locator(`#lq-c${a[0]}-${a[1]}`).click();
      if (w.cells.length > 1) await frame.locator(`#lq-c${b[0]}-${b[1]}`).click();
      else await frame.locator(`#lq-c${a[0]}-${a[1]}`).click();
      d.held.push(await frame.page().evaluate(() => window.API &&
        ({ raw: API.cmi.core.score.raw, status: API.cmi.core.lesson_status })));
    }
    await button(frame, 'Check').click();
    return { score: d.words.length - (wrong ? 1 : 0), total: d.words.length };
  },
  async crossword(frame, d, wrong) {
    const words = cwWords(d);
    const fill = async (r, c, letter) => {
      await frame.locator(`.lq-cell input[data-r="${r}"][data-c="${c}"]`).focus();
      await frame.page().keyboard.type(letter);
    };
    for (const w of words) for (const [r, c, letter] of cwCells(d, w)) await fill(r, c, letter);
    let score = words.length;
    if (wrong) {
      const cells = cwCells(d, words[0]);
      const [r, c, letter] = cells[cells.length - 1];
      await fill(r, c, letter === 'Q' ? 'Z' : 'Q');
      score -= words.filter(w => cwCells(d, w).some(([rr, cc]) => rr === r && cc === c)).length;
    }
    await button(frame, 'Check').click();
    return { score, total: words.length };
  },
  async scramble(frame, d, wrong) { return boxes(frame, d, wrong); },
  async fillin(frame, d, wrong) { return boxes(frame, d, wrong); },
  async multiplechoice(frame, d, wrong) {
    const qs = d.questions;
    for (let i = 0; i < qs.length; i++) {
      const pick = wrong && i === 0 ? (qs[i].answer + 1) % qs[i].choices.length : qs[i].answer;
      await frame.locator(`input[name="lq-q${i}"][value="${pick}"]`).check();
    }
    await button(frame, 'Check').click();
    return { score: qs.length - (wrong ? 1 : 0), total: qs.length };
  },
  async studyguide(frame, d, wrong) {
    for (let i = 0; i < d.cards.length; i++) {
      await frame.locator('.lq-card').click();
      await button(frame, wrong && i === 0 ? 'Not yet' : 'I knew it').click();
    }
    await button(frame, 'Check').click();
    return { score: d.cards.length - (wrong ? 1 : 0), total: d.cards.length };
  },
};
async function boxes(frame, d, wrong) {
  const inputs = frame.locator('.lq-items input[type=text]');
  for (let i = 0; i < d.items.length; i++)
    await inputs.nth(i).fill(wrong && i === 0 ? d.items[i].answer + 'x' : d.items[i].answer);
  await button(frame, 'Check').click();
  return { score: d.items.length - (wrong ? 1 : 0), total: d.items.length };
}

// The button that shows the answers, where the activity has one.
const showButton = { wordsearch: 'Show answers', crossword: 'Reveal all', scramble: 'Show answers',
                     fillin: 'Show answers', multiplechoice: 'Show answers' };

function pageData(name) {
  const html = fs.readFileSync(path.join(packagesDir, name, 'play.htm'), 'utf8');
  const m = html.match(/<script type="application\/json" id="lq-data">([\s\S]*?)<\/script>/);
  return { html, data: m ? JSON.parse(m[1]) : null };
}

const errorsOf = page => {
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  page.on('console', m => { if (m.type() === 'error' || m.type() === 'warning') errors.push(m.text()); });
  return errors;
};

const calls = page => page.evaluate(() => window.calls);
const commitsOf = async page => (await calls(page)).filter(c => c.name === 'LMSCommit');

// Opens a package in the platform; earlier: {status, raw} kept from an earlier session.
async function launch(name, passMark, label, earlier) {
  const page = await context.newPage();
  const errors = errorsOf(page);
  await page.goto(`${origin}/launch.html?${new URLSearchParams({ pkg: name, ...earlier })}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.launched && document.querySelector('iframe'));
  const launched = await page.evaluate(() => window.launched);
  check(launched.href === 'play.htm', `${label}: launches ${launched.href}`);
  check(launched.mastery === String(passMark), `${label}: mastery score ${launched.mastery}, wanted ${passMark}`);
  const frame = page.frame({ name: 'sco' });
  await frame.waitForLoadState('load');
  await frame.waitForFunction(() => window.lqReady === true, null, { timeout: 5000 })
    .catch(() => check(false, `${label}: window.lqReady never set`));
  check((await calls(page)).filter(c => c.name === 'LMSInitialize').length === 1, `${label}: LMSInitialize not called once`);
  return { page, frame, errors };
}

// The page announced `expected`; the last commit since `before` commits holds percent and status.
async function committed(page, frame, label, expected, before, percent, status) {
  const scores = await frame.evaluate(() => window.__scores);
  const last = scores[scores.length - 1];
  check(last && last.score === expected.score && last.total === expected.total,
        `${label}: the page announced ${JSON.stringify(last)}, wanted ${JSON.stringify(expected)}`);
  await page.waitForFunction(n => window.calls.filter(c => c.name === 'LMSCommit').length > n, before, { timeout: 5000 })
    .catch(() => {});
  const commits = await commitsOf(page);
  const commit = commits.length > before ? commits[commits.length - 1] : undefined;
  check(commit && commit.raw === String(percent) && commit.min === '0' && commit.max === '100' && commit.status === status,
        `${label}: committed ${JSON.stringify(commit)}, wanted ${percent} (0..100) and ${status}`);
  const api = await page.evaluate(() => ({ raw: API.cmi.core.score.raw, status: API.cmi.core.lesson_status }));
  check(api.raw === String(percent) && api.status === status, `${label}: the runtime holds ${JSON.stringify(api)}`);
  return commits;
}

// The page goes: the session is finished, once, with what was committed last.
async function leave(page, label, errors, percent, status) {
  await page.evaluate(() => { document.querySelector('iframe').src = 'about:blank'; });
  await page.waitForFunction(() => window.calls.some(c => c.name === 'LMSFinish'), null, { timeout: 5000 })
    .catch(() => {});
  const finished = (await calls(page)).filter(c => c.name === 'LMSFinish');
  check(finished.length === 1, `${label}: LMSFinish called ${finished.length} times`);
  check(finished.length === 1 && finished[0].raw === String(percent) && finished[0].status === status,
        `${label}: finished with ${JSON.stringify(finished[0])}`);
  const bad = errors.filter(e => !/Failed to load resource/.test(e));
  check(bad.length === 0, `${label}: messages ${JSON.stringify(bad)}`);
  await page.close();
}

const percentOf = e => Math.round(100 * e.score / e.total);
const outcomes = new Set();
for (const { name, passMark, kind } of plan) {
  const { html, data } = pageData(name);
  // Every package is a real page: its activity's data and its scripts.
  check(data !== null, `${name}: play.htm carries no activity data`);
  if (!data) continue;
  check(data.kind === kind, `${name}: the page is a ${data.kind}`);
  check(html.includes("'cmi.student_data.mastery_score'"), `${name}: play.htm does not carry scorm.js`);
  const statusOf = percent => percent >= passMark ? 'passed' : 'failed';
  const solve = (frame, wrong) => solvers[kind](frame, structuredClone(data), wrong);

  for (const wrong of [false, true]) {
    const label = `${name}${wrong ? ' with one wrong answer' : ''}`;
    const { page, frame, errors } = await launch(name, passMark, label);
    const d = structuredClone(data);
    const expected = await solvers[kind](frame, d, wrong);
    const percent = percentOf(expected), status = statusOf(percent);
    const commits = await committed(page, frame, label, expected, 0, percent, status);
    outcomes.add(`${wrong ? 'wrong' : 'solved'} ${status}`);
    if (kind === 'studyguide')
      check(commits.some(c => c.status === 'completed'), `${label}: the study guide never committed "completed"`);
    if (kind === 'wordsearch') {
      // Words found one by one are no result until the last.
      const all = d.held.length === d.words.length;
      const under = all ? d.held.slice(0, -1) : d.held;
      check(under.length > 0 && under.every(h => h.status === 'incomplete' && h.raw === ''),
            `${label}: while words are left the runtime holds ${JSON.stringify(under)}`);
      if (all)
        check(d.held[d.held.length - 1].status === 'passed' && d.held[d.held.length - 1].raw === '100',
              `${label}: with every word found the runtime holds ${JSON.stringify(d.held[d.held.length - 1])}`);
    }
    if (!wrong) {
      // A worse try in the same session takes nothing back.
      await button(frame, 'Try again').click();
      const worse = await solve(frame, true);
      await committed(page, frame, `${label}, then a worse try`, worse, commits.length, percent, status);
    } else if (showButton[kind]) {
      // Answers shown: a full score afterwards counts for no more than before.
      await button(frame, showButton[kind]).click();
      await button(frame, 'Try again').click();
      const before = (await commitsOf(page)).length;
      const full = await solve(frame, false);
      check(full.score === full.total, `${label}: the full try scores ${full.score} of ${full.total}`);
      await committed(page, frame, `${label}, then answers shown, tried again and solved`, full, before, percent, status);
    }
    await leave(page, label, errors, percent, status);
  }

  // Later sessions: the runtime loads what the earlier one kept; a worse try
  // lowers neither the score nor a pass.
  for (const earlier of [{ status: 'passed', raw: '10' }, { status: 'failed', raw: '99' }]) {
    const label = `${name} after an earlier session ${earlier.status} with ${earlier.raw}`;
    const { page, frame, errors } = await launch(name, passMark, label, earlier);
    const initial = (await calls(page)).find(c => c.name === 'LMSInitialize');
    check(initial && initial.status === earlier.status && initial.raw === earlier.raw,
          `${label}: the runtime began with ${JSON.stringify(initial)}`);
    const expected = await solve(frame, true);
    const percent = Math.max(Number(earlier.raw), percentOf(expected));
    const status = earlier.status === 'passed' ? 'passed' : statusOf(percent);
    await committed(page, frame, label, expected, 0, percent, status);
    await leave(page, label, errors, percent, status);
  }

  // Outside a platform the page is as before: no errors, no messages.
  const alone = await context.newPage();
  const errors = errorsOf(alone);
  await alone.goto(`${origin}/pkg/${encodeURIComponent(name)}/play.htm`, { waitUntil: 'load' });
  await alone.waitForFunction(() => window.lqReady === true, null, { timeout: 5000 })
    .catch(() => check(false, `${name} outside a platform: window.lqReady never set`));
  await solve(alone.mainFrame(), true);
  await alone.close({ runBeforeUnload: true });
  const bad = errors.filter(e => !/Failed to load resource/.test(e));
  check(bad.length === 0, `${name} outside a platform: messages ${JSON.stringify(bad)}`);
}

await browser.close();
server.close();
// The plan holds a pass mark that one wrong answer falls under, and one it does not.
for (const want of ['solved passed', 'wrong passed', 'wrong failed'])
  check(outcomes.has(want), `no package ${want}`);
console.log(`${plan.length} packages; ${passed} passed, ${failed} failed`);
process.exit(failed === 0 && plan.length > 0 ? 0 : 1);
