// Drives headless Chromium over the sample pages written by page_samples.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [pagesDir, artifacts] = process.argv.slice(2);
const manifest = JSON.parse(fs.readFileSync(path.join(pagesDir, 'manifest.json'), 'utf8'));
let passed = 0;
let failed = 0;
const check = (ok, what) => {
  if (ok) passed++;
  else { failed++; console.log(`FAIL ${what}`); }
};

const userDir = fs.mkdtempSync(path.join(os.tmpdir(), 'lq-chromium-'));
const context = await chromium.launchPersistentContext(userDir, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

// Opens one page; returns it with the script errors seen while loading.
async function open(file) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
  return { page, errors };
}

const charsets = new Set();
for (const c of manifest) {
  const dir = path.join(pagesDir, c.name);
  const files = fs.readdirSync(dir).sort();
  for (const file of files) {
    const label = `${c.name}/${file}`;
    const { page, errors } = await open(path.join(dir, file));
    // Missing pictures (pageback.jpg, owl.gif) are not part of this check.
    const scriptErrors = errors.filter(e => !/Failed to load resource/.test(e));
    check(scriptErrors.length === 0, `${label}: script errors ${JSON.stringify(scriptErrors)}`);
    const info = await page.evaluate(() => ({
      charset: document.characterSet, title: document.title, text: document.body.innerText }));
    charsets.add(info.charset);
    check(!/\uFFFD|Ã|Â/.test(info.text + info.title), `${label}: mojibake in ${JSON.stringify(info.title)}`);
    await page.screenshot({ path: path.join(artifacts, `${c.name}-${file.replace('.htm', '')}.png`), fullPage: true });

    if (file === 'temp.htm') {
      check(info.title === c.title, `${label}: title ${JSON.stringify(info.title)} != ${JSON.stringify(c.title)}`);
      for (const t of c.mainText)
        check(info.text.includes(t.trim()), `${label}: does not show ${JSON.stringify(t)}`);
      if (c.kind === 4 || c.kind === 5) await checkQuiz(c, page, label, dir);
    } else if (file === 'tempanswer.htm') {
      for (const t of c.keyText)
        check((info.title + info.text).includes(t.trim()), `${label}: does not show ${JSON.stringify(t)}`);
    } else if (file === 'quizdone.htm') {
      check(info.title === 'Thank you!', `${label}: title`);
      check(info.text.includes(c.confirm), `${label}: confirmation ${JSON.stringify(c.confirm)}`);
    }
    await page.close();
  }
}

async function checkQuiz(c, page, label, dir) {
  check(await page.locator('input[type=text][name=STUDENT_NAME]').count() === 1, `${label}: STUDENT_NAME`);
  if (c.email) {
    check(await page.locator('input[type=submit][name=QUIZ_COMPLETE][value="Email Results"]').count() === 1,
          `${label}: Email Results button`);
  } else {
    check(await page.locator('input[type=button][value="Print Completed Quiz"]').count() === 1,
          `${label}: Print Completed Quiz button`);
  }
  if (c.kind === 4) {
    for (let q = 1; q <= c.questions; q++)
      check(await page.locator(`input[type=text][name=ANSWER_${q}]`).count() === 1, `${label}: ANSWER_${q}`);
    check(await page.locator(`input[name=ANSWER_${c.questions + 1}]`).count() === 0, `${label}: extra answer box`);
    return;
  }
  // Multiple choice: the key's letter names the radio of the right answer.
  const key = fs.readFileSync(path.join(dir, 'tempanswer.htm'), 'latin1');
  for (let q = 1; q <= c.questions; q++) {
    const values = await page.locator(`input[type=radio][name="${q}--"]`)
      .evaluateAll(els => els.map(e => e.value));
    check(JSON.stringify(values) === '["A","B","C","D"]', `${label}: radio group ${q}-- is ${values}`);
    const m = key.match(new RegExp(`^${q}\\)     <strong>([A-D])</strong>`, 'm'));
    check(m !== null, `${label}: key line ${q}`);
    if (!m) continue;
    const radio = page.locator(`input[type=radio][name="${q}--"][value="${m[1]}"]`);
    await radio.check();
    const chosen = await page.evaluate(n => {
      const r = document.querySelector(`input[name="${n}--"]:checked`);
      return r ? r.nextSibling.textContent : null;
    }, q);
    const shown = chosen === null ? null : chosen.replace(/^ [A-D]\)\s+/, '');
    check(shown === c.rights[q - 1], `${label}: question ${q} letter ${m[1]} selects ${JSON.stringify(shown)}, not ${JSON.stringify(c.rights[q - 1])}`);
  }
}

await context.close();
fs.rmSync(userDir, { recursive: true, force: true });
console.log(`document.characterSet seen: ${[...charsets].join(', ')}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
