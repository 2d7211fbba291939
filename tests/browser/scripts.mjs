// Lists in Russian, Greek, Arabic, Hebrew, Hindi and Japanese kana, imported
// through the command line and made into the study guide and both quizzes:
// the pages show every word in Chromium, each play.htm is solved to the full
// score, and the Arabic study guide is kept as screenshots (page and PDF).
// Usage: node scripts.mjs <program file> <resources folder> <lists folder> <screenshots folder>
import { chromium } from 'playwright-core';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [program, resources, listsDir, shots] = process.argv.slice(2);
let passed = 0;
let failed = 0;
const check = (ok, what) => {
  if (ok) passed++;
  else { failed++; console.log(`FAIL ${what}`); }
};

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lq-scripts-'));
process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));
const app = path.join(dir, 'app');
fs.mkdirSync(app);
fs.copyFileSync(program, path.join(app, 'lexiquill'));
fs.chmodSync(path.join(app, 'lexiquill'), 0o755);
fs.copyFileSync(path.join(resources, 'qlmdata.dat'), path.join(app, 'qlmdata.dat'));
fs.writeFileSync(path.join(app, 'TheLists.dat'), 'No Lists\r\n');
function run(args) {
  const r = spawnSync(path.join(app, 'lexiquill'), args, { cwd: app, encoding: 'utf8' });
  check(r.status === 0, `lexiquill ${args.join(' ')}: ${r.stderr}`);
  return r;
}

const kinds = ['studyguide', 'fillin', 'multiplechoice'];
const made = [];
for (const file of fs.readdirSync(listsDir).filter(f => f.endsWith('.tsv')).sort()) {
  const name = path.basename(file, '.tsv');
  const pairs = fs.readFileSync(path.join(listsDir, file), 'utf8').trim().split('\n').map(l => l.split('\t'));
  run(['--import', path.join(listsDir, file), '--name', name]);
  for (const kind of kinds) {
    const out = path.join(dir, `${name}-${kind}`);
    const args = ['--make', name, '--activity', kind, '--seed', '5', '--save', out, '--play', `${out}.htm`];
    if (name === 'arabic' && kind === 'studyguide') args.push('--pdf', `${out}.pdf`);
    run(args);
    made.push({ name, kind, pairs, folder: out, play: `${out}.htm` });
  }
}
check(made.length === 18, `${made.length} activities made`);

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const ctx = await browser.newContext({ viewport: { width: 1000, height: 800 } });
await ctx.addInitScript(() => {
  window.__scores = [];
  document.addEventListener('lq-score', e => window.__scores.push(e.detail));
});

// The words as the browser shows them, never a character reference.
async function pagesText(m) {
  let text = '';
  for (const f of fs.readdirSync(m.folder).filter(f => f.endsWith('.htm'))) {
    const page = await ctx.newPage();
    await page.goto(pathToFileURL(path.join(m.folder, f)).href, { waitUntil: 'load' });
    text += await page.evaluate(() => document.body.innerText) + '\n';
    if (m.name === 'arabic' && m.kind === 'studyguide')
      await page.screenshot({ path: path.join(shots, `arabic-studyguide-${path.basename(f, '.htm')}.png`), fullPage: true });
    await page.close();
  }
  return text;
}

const button = (page, name) => page.getByRole('button', { name, exact: true });
async function solve(page, m) {
  const data = await page.evaluate(() => JSON.parse(document.getElementById('lq-data').textContent));
  const shown = await page.evaluate(() => document.body.innerText);
  if (m.kind === 'studyguide') {
    const card = page.locator('.lq-card');
    for (let i = 0; i < data.cards.length; i++) {
      const word = await card.locator('span').nth(1).textContent();
      check(m.pairs.some(([w]) => w === word), `${m.name} play.htm: card ${i + 1} shows ${JSON.stringify(word)}`);
      await card.click();
      await button(page, 'I knew it').click();
    }
    await button(page, 'Check').click();
    return data.cards.length;
  }
  if (m.kind === 'fillin') {
    const inputs = page.locator('.lq-items input[type=text]');
    for (let i = 0; i < data.items.length; i++) {
      check(shown.includes(data.items[i].prompt), `${m.name} play.htm: prompt ${data.items[i].prompt} not shown`);
      await inputs.nth(i).fill(data.items[i].answer);
    }
    await button(page, 'Check').click();
    return data.items.length;
  }
  for (let i = 0; i < data.questions.length; i++) {
    for (const c of data.questions[i].choices)
      check(shown.includes(c), `${m.name} play.htm: choice ${c} not shown`);
    await page.locator(`input[name="lq-q${i}"][value="${data.questions[i].answer}"]`).check();
  }
  await button(page, 'Check').click();
  return data.questions.length;
}

for (const m of made) {
  const what = `${m.name} ${m.kind}`;
  const text = await pagesText(m);
  check(!/&#\d+;/.test(text), `${what}: a reference shows as typed`);
  for (const [word, meaning] of m.pairs) {
    check(text.includes(word), `${what}: the pages do not show ${word}`);
    if (m.kind !== 'multiplechoice') check(text.includes(meaning), `${what}: the pages do not show ${meaning}`);
  }

  const page = await ctx.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  await page.goto(pathToFileURL(m.play).href, { waitUntil: 'load' });
  await page.waitForFunction(() => window.lqReady === true, null, { timeout: 5000 }).catch(() => errors.push('not ready'));
  if (m.name === 'arabic' && m.kind === 'studyguide')
    await page.screenshot({ path: path.join(shots, 'arabic-studyguide-play.png'), fullPage: true });
  const total = await solve(page, m);
  const score = await page.evaluate(() => window.__scores[window.__scores.length - 1] || null);
  check(total === 20 && score && score.score === total && score.total === total,
        `${what} play.htm: score ${JSON.stringify(score)} of ${total}`);
  check(errors.length === 0, `${what} play.htm: ${errors}`);
  await page.close();
}
await browser.close();

// The Arabic study guide's first PDF page, as it prints.
const pdf = made.find(m => m.name === 'arabic' && m.kind === 'studyguide').folder + '.pdf';
const shot = spawnSync('pdftoppm', ['-png', '-r', '70', '-f', '1', '-l', '1', '-singlefile', pdf,
  path.join(shots, 'arabic-studyguide-pdf')]);
check(shot.status === 0, `pdftoppm: ${shot.stderr}`);

console.log(`scripts: ${passed} checks passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
