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
// Only the DejaVu fonts, as on a machine without Courier New or a
// metric-compatible stand-in for it (Liberation Mono, Cousine): the pages must
// not depend on fonts a student's machine may lack. The usual rules still
// name each generic family (monospace and the rest).
const fontConfig = path.join(userDir, 'fonts.conf');
fs.writeFileSync(fontConfig, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>${path.join(userDir, 'fontconfig')}</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
`);
const context = await chromium.launchPersistentContext(userDir, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  env: { ...process.env, FONTCONFIG_FILE: fontConfig },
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

// Texts as typed in a list: a character reference the teacher typed (such as
// &ccedil;) shows as its character. A text area's content is never markup,
// so only the references are read.
const asShown = (page, texts) => page.evaluate(ts => ts.map(t => {
  const area = document.createElement('textarea');
  area.innerHTML = t;
  return area.value;
}), texts);

// Whitespace as the browser shows it: runs of blanks, line breaks and &nbsp; are one space.
const norm = t => t.replace(/\s+/g, ' ').trim();

const charsets = new Set();
let gridPages = 0;
for (const c of manifest) {
  const dir = path.join(pagesDir, c.name);
  // The interactive page has a test of its own (play.mjs).
  const files = fs.readdirSync(dir).filter(f => f !== 'play.htm').sort();
  for (const file of files) {
    const label = `${c.name}/${file}`;
    const { page, errors } = await open(path.join(dir, file));
    // Missing pictures (pageback.jpg, owl.gif) are not part of this check.
    const scriptErrors = errors.filter(e => !/Failed to load resource/.test(e));
    check(scriptErrors.length === 0, `${label}: script errors ${JSON.stringify(scriptErrors)}`);
    const info = await page.evaluate(() => ({
      charset: document.characterSet, title: document.title, text: document.body.innerText }));
    charsets.add(info.charset);
    // The page declares its encoding: no browser guesses, so accents show right.
    check(info.charset === 'windows-1252', `${label}: character set ${info.charset}`);
    // UTF-8 read as a single-byte page: Ã or Â before a second byte. A word
    // such as CHÂTEAU in the grid is not that.
    check(!/\uFFFD|[ÃÂ][\u0080-\u00BF]/.test(info.text + info.title), `${label}: mojibake in ${JSON.stringify(info.title)}`);
    await page.screenshot({ path: path.join(artifacts, `${c.name}-${file.replace('.htm', '')}.png`), fullPage: true });

    const shownText = norm(info.title + ' ' + info.text);
    for (const t of await asShown(page, c.shows[file] ?? []))
      check(shownText.includes(norm(t)), `${label}: does not show ${JSON.stringify(t)}`);
    if (file === 'temp.htm') {
      check(info.title === norm(c.title), `${label}: title ${JSON.stringify(info.title)} != ${JSON.stringify(c.title)}`);
    } else if (file === 'tempanswer.htm') {
      check(info.title === norm(c.title + ' (Answer Key)'), `${label}: title ${JSON.stringify(info.title)}`);
    } else if (file === 'quizdone.htm') {
      check(info.title === 'Thank you!', `${label}: title`);
    }
    await checkNothingRuns(page, label);
    if (c.kind === 0) {
      await checkGridColumns(page, label);
      gridPages++;
    }
    if (file === 'temp.htm' && (c.kind === 4 || c.kind === 5)) await checkQuiz(c, page, label, dir);
    await page.close();
  }
}

// The word search grid: every letter of a row stands exactly above the
// letter of the row below, so that a word can be followed down and across.
async function checkGridColumns(page, label) {
  const rows = await page.evaluate(() => {
    const grid = [...document.querySelectorAll('font[face]')]
      .find(f => /courier new/i.test(f.getAttribute('face')));
    if (!grid) return null;
    const rows = [];
    for (const node of grid.querySelector('strong').childNodes) {
      if (node.nodeType !== Node.TEXT_NODE) continue;
      const xs = [];
      for (let i = 0; i < node.data.length; i++) {
        if (/\s/.test(node.data[i])) continue;
        const range = document.createRange();
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        xs.push({ letter: node.data[i], x: range.getBoundingClientRect().left });
      }
      if (xs.length > 0) rows.push(xs);
    }
    return rows;
  });
  check(rows !== null && rows.length > 1, `${label}: no grid rows found`);
  if (!rows) return;
  for (let r = 1; r < rows.length; r++) {
    check(rows[r].length === rows[r - 1].length, `${label}: row ${r + 1} has ${rows[r].length} letters`);
    const drift = rows[r].findIndex((l, i) => i < rows[r - 1].length && Math.abs(l.x - rows[r - 1][i].x) > 0.5);
    check(drift < 0, `${label}: row ${r + 1} letter ${drift + 1} ${JSON.stringify(rows[r][drift]?.letter)} at x=${rows[r][drift]?.x}, ` +
          `the letter above at x=${rows[r - 1][drift]?.x}`);
  }
}

// Whatever a list held, the page runs only its own print button script and
// links only to addresses a page may carry.
async function checkNothingRuns(page, label) {
  // Hovering and clicking every element sets off any handler a text could have added.
  const found = await page.evaluate(() => {
    const handlers = [];
    for (const e of document.querySelectorAll('*')) {
      for (const a of e.attributes)
        if (/^on/i.test(a.name) && !(e.tagName === 'INPUT' && e.name === 'print'))
          handlers.push(`${e.tagName}.${a.name}`);
      if (!(e.tagName === 'INPUT' && e.type !== 'text' && e.type !== 'radio'))
        e.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));
    }
    return {
      pwned: window.pwned,
      handlers,
      scripts: [...document.scripts].filter(s => !s.text.includes('window.print')).length,
      images: [...document.images].map(i => i.getAttribute('src')).filter(s => s !== 'owl.gif'),
      links: [...document.querySelectorAll('a[href]')].map(a => a.protocol),
    };
  });
  check(found.pwned === undefined, `${label}: a list text ran script (window.pwned=${found.pwned})`);
  check(found.handlers.length === 0, `${label}: event handlers ${found.handlers}`);
  check(found.scripts === 0, `${label}: ${found.scripts} script elements not the page's own`);
  check(found.images.length === 0, `${label}: pictures not the page's own ${found.images}`);
  for (const protocol of found.links)
    check(['http:', 'https:', 'mailto:', 'ftp:', 'tel:', 'sms:', 'file:'].includes(protocol), `${label}: link to ${protocol}`);
}

async function checkQuiz(c, page, label, dir) {
  check(await page.locator('input[type=text][name=STUDENT_NAME]').count() === 1, `${label}: STUDENT_NAME`);
  // One form, posting to the same place as ever, and every answer inside it.
  const forms = await page.evaluate(() => ({
    actions: [...document.forms].map(f => `${f.method} ${f.getAttribute('action')}`),
    outside: [...document.querySelectorAll('input')]
      .filter(i => i.name !== 'print' && (!i.form || i.form.getAttribute('action') !== '--WEBBOT-SELF--'))
      .map(i => i.name),
  }));
  check(JSON.stringify(forms.actions) === '["post --WEBBOT-SELF--"]', `${label}: forms ${forms.actions}`);
  check(forms.outside.length === 0, `${label}: answers outside the quiz form ${forms.outside}`);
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
    await checkSending(c, page, label);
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
    const [right] = await asShown(page, [c.rights[q - 1]]);
    check(shown === right, `${label}: question ${q} letter ${m[1]} selects ${JSON.stringify(shown)}, not ${JSON.stringify(right)}`);
  }
  await checkSending(c, page, label);
}

// Sending goes to the page's own form address and nowhere else. Last, since
// it leaves the page.
async function checkSending(c, page, label) {
  if (!c.email) return;
  const sent = [];
  page.on('request', r => sent.push(`${r.method()} ${r.url()}`));
  await page.locator('input[name=QUIZ_COMPLETE]').click();
  await page.waitForTimeout(300);
  check(sent.length > 0 && sent.every(r => /^POST file:.*\/--WEBBOT-SELF--$/.test(r)),
        `${label}: sending the answers requests ${JSON.stringify(sent)}`);
}

// Pages formatted as the formatting dialogs store it: each colour shows as
// the colour picked, and the pictures load.
const formatted = JSON.parse(fs.readFileSync(path.join(pagesDir, 'formatted.json'), 'utf8'));
const rgb = c => `rgb(${c[0]}, ${c[1]}, ${c[2]})`;
for (const f of formatted) {
  const label = `${f.name}/temp.htm`;
  const { page, errors } = await open(path.join(pagesDir, f.name, 'temp.htm'));
  check(errors.length === 0, `${label}: errors ${JSON.stringify(errors)}`);
  const seen = await page.evaluate(async () => {
    const style = e => e ? getComputedStyle(e) : null;
    const heading = document.querySelector('p font');
    const table = document.querySelector('table[cellpadding="0"]');
    const letters = table && table.querySelector('font[color]');
    const loads = async src => {
      const img = new Image();
      img.src = src;
      try { await img.decode(); return img.naturalWidth; } catch { return 0; }
    };
    const bodyPicture = document.body.getAttribute('background');
    const tablePicture = table && table.getAttribute('background');
    const clips = [...document.images];
    await Promise.all(clips.map(i => i.decode().catch(() => {})));
    return {
      page: style(document.body).backgroundColor,
      pagePicture: bodyPicture, pagePictureWidth: bodyPicture ? await loads(bodyPicture) : 0,
      pageImage: style(document.body).backgroundImage,
      heading: heading && style(heading).color,
      table: table && style(table).backgroundColor,
      tablePicture, tablePictureWidth: tablePicture ? await loads(tablePicture) : 0,
      tableImage: table && style(table).backgroundImage,
      border: table && style(table).borderTopColor,
      letters: letters && style(letters).color,
      clips: clips.map(i => ({ src: i.getAttribute('src'), width: i.naturalWidth })),
    };
  });
  if (f.page) check(seen.page === rgb(f.page), `${label}: page ${seen.page}, picked ${rgb(f.page)}`);
  check(seen.heading === rgb(f.heading), `${label}: heading ${seen.heading}, picked ${rgb(f.heading)}`);
  check(seen.table === rgb(f.table), `${label}: puzzle area ${seen.table}, picked ${rgb(f.table)}`);
  check(seen.border === rgb(f.border), `${label}: border ${seen.border}, picked ${rgb(f.border)}`);
  check(seen.letters === rgb(f.letters), `${label}: letters ${seen.letters}, picked ${rgb(f.letters)}`);
  if (f.pagePicture) {
    check(seen.pagePicture === f.pagePicture && seen.pagePictureWidth > 0 && seen.pageImage.includes('my%20sky.bmp'),
          `${label}: page picture ${seen.pagePicture} ${seen.pageImage} width ${seen.pagePictureWidth}`);
    check(seen.tablePicture === f.tablePicture && seen.tablePictureWidth > 0 && seen.tableImage.includes(f.tablePicture),
          `${label}: puzzle area picture ${seen.tablePicture} ${seen.tableImage} width ${seen.tablePictureWidth}`);
    check(seen.clips.length === 2 && seen.clips.every(c => c.src === f.clipArt && c.width > 0),
          `${label}: clip art on both sides ${JSON.stringify(seen.clips)}`);
    await page.screenshot({ path: path.join(artifacts, 'formatted.png'), fullPage: true });
  }
  await page.close();
}

check(gridPages >= 2, `word search grids checked on ${gridPages} pages only`);
await context.close();
fs.rmSync(userDir, { recursive: true, force: true });
console.log(`document.characterSet seen: ${[...charsets].join(', ')}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
