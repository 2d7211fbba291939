// Plays the interactive pages (play.htm) written by page_samples in headless
// Chromium: every activity solved to the full score and with one wrong answer,
// the word search by mouse, by touch and by keyboard, the crossword by
// keyboard; no request leaves the page's folder, no script error, no serious
// accessibility fault, and no list text runs as script.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { finishing, focusShows, unsquare } from './play-finish.mjs';

const [pagesDir, artifacts] = process.argv.slice(2);
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
let passed = 0;
let failed = 0;
const check = (ok, what) => {
  if (ok) passed++;
  else { failed++; console.log(`FAIL ${what}`); }
};

// Every case folder holding a play.htm, with the data the page carries.
const manifest = JSON.parse(fs.readFileSync(path.join(pagesDir, 'manifest.json'), 'utf8'));
const pages = [];
for (const c of manifest) {
  const file = path.join(pagesDir, c.name, 'play.htm');
  if (!fs.existsSync(file)) continue;
  const html = fs.readFileSync(file, 'utf8');
  const m = html.match(/<script type="application\/json" id="lq-data">([\s\S]*?)<\/script>/);
  check(m !== null, `${c.name}: no lq-data`);
  if (!m) continue;
  const data = JSON.parse(m[1]);
  pages.push({ name: c.name, file, data, size: Buffer.byteLength(html) - Buffer.byteLength(m[1]) });
}
// The answers a student types, and their characters a plain keyboard lacks.
const answersOf = d => d.kind === 'crossword' ? [...d.across, ...d.down].map(w => w.answer)
  : (d.items || []).map(i => i.answer);
const specialsOf = texts => [...new Set([...texts.join('').normalize('NFC')].filter(ch => ch.codePointAt(0) > 0x7e))];
const kinds = ['wordsearch', 'crossword', 'scramble', 'studyguide', 'fillin', 'multiplechoice'];
// For each kind, the page whose list has the most letters outside ASCII.
const accents = p => (JSON.stringify(p.data).match(/[^\x00-\x7F]/g) || []).length;
const chosen = {};
for (const p of pages)
  if (!chosen[p.data.kind] || accents(p) > accents(chosen[p.data.kind])) chosen[p.data.kind] = p;
for (const k of kinds) {
  check(chosen[k] !== undefined, `no play.htm of kind ${k}`);
  if (chosen[k]) check(accents(chosen[k]) > 0, `${chosen[k].name}: no accented letter in its list`);
  if (k === 'crossword' && chosen[k])
    check(specialsOf(answersOf(chosen[k].data)).length > 0 && chosen[k].data.across.length + chosen[k].data.down.length > 1,
          `${chosen[k].name}: no special letters or too few words`);
}
check(pages.some(p => p.name.startsWith('hostile')), 'no hostile play.htm');

const userDir = fs.mkdtempSync(path.join(os.tmpdir(), 'lq-play-'));
const fontConfig = path.join(userDir, 'fonts.conf');
fs.writeFileSync(fontConfig, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>${path.join(userDir, 'fontconfig')}</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
`);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  env: { ...process.env, FONTCONFIG_FILE: fontConfig },
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const desk = await browser.newContext({ viewport: { width: 1366, height: 768 } });
const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
// A phone with its keyboard open (headless Chromium shows none).
const phoneSmall = await browser.newContext({ viewport: { width: 390, height: 450 }, hasTouch: true, isMobile: true });
for (const ctx of [desk, phone, phoneSmall]) {
  // Records the moment of the first render and every score the page announces.
  await ctx.addInitScript(() => {
    window.__scores = [];
    window.__complete = 0;
    document.addEventListener('lq-score', e => window.__scores.push(e.detail));
    document.addEventListener('lq-complete', () => window.__complete++);
    // The parser inserts the page's script just before running it.
    new MutationObserver((records, observer) => {
      if (records.some(r => [...r.addedNodes].some(n => n.nodeName === 'SCRIPT' && !n.type))) {
        window.__scriptAt = performance.now();
        observer.disconnect();
      }
    }).observe(document, { childList: true, subtree: true });
    let ready;
    Object.defineProperty(window, 'lqReady', {
      configurable: true,
      get: () => ready,
      set: v => { ready = v; window.__readyAt = performance.now(); },
    });
  });
}

// Opens a page; collects its requests and script errors.
async function open(p, ctx = desk) {
  const page = await ctx.newPage();
  const errors = [];
  const requests = [];
  page.on('pageerror', e => errors.push(e.message));
  page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('request', r => requests.push(r.url()));
  await page.goto(pathToFileURL(p.file).href, { waitUntil: 'load' });
  await page.waitForFunction(() => window.lqReady === true, null, { timeout: 5000 })
    .catch(() => errors.push('window.lqReady never set'));
  return { page, errors, requests };
}

// Only the file itself and the activity's own pictures, next to it.
function checkRequests(p, requests) {
  const own = new Set([pathToFileURL(p.file).href]);
  for (const pic of [p.data.clipArt, p.data.background && p.data.background.picture])
    if (pic) own.add(new URL(pic, pathToFileURL(p.file)).href);
  const other = requests.filter(u => !own.has(u));
  check(other.length === 0, `${p.name}: requests ${JSON.stringify(other)}`);
}
// A missing picture of the sample folder is no script error.
const scriptErrors = errors => errors.filter(e => !/Failed to load resource/.test(e));

async function checkNothingRuns(page, p) {
  const found = await page.evaluate(() => {
    for (const e of document.querySelectorAll('*'))
      e.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));
    return {
      pwned: window.pwned,
      handlers: [...document.querySelectorAll('*')].flatMap(e => [...e.attributes].filter(a => /^on/i.test(a.name))
        .map(a => `${e.tagName}.${a.name}`)),
      scripts: document.scripts.length,
      images: [...document.images].map(i => i.getAttribute('src')),
      title: document.title,
    };
  });
  check(found.pwned === undefined, `${p.name}: a list text ran script (window.pwned=${found.pwned})`);
  check(found.handlers.length === 0, `${p.name}: event handlers ${found.handlers}`);
  check(found.scripts === 2, `${p.name}: ${found.scripts} script elements`);
  check(found.images.every(s => s === p.data.clipArt), `${p.name}: pictures ${found.images}`);
  check(found.title === p.data.title.replace(/\s+/g, ' ').trim(), `${p.name}: title ${JSON.stringify(found.title)}`);
}

async function axe(page, p, when) {
  await page.addScriptTag({ content: axeSource });
  const bad = await page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    return r.violations.filter(v => v.impact === 'serious' || v.impact === 'critical')
      .map(v => `${v.id}: ${v.nodes.slice(0, 3).map(n => n.target.join(' ')).join(', ')}`);
  });
  check(bad.length === 0, `${p.name} (${when}): accessibility ${JSON.stringify(bad)}`);
}

const lastScore = page => page.evaluate(() => window.__scores[window.__scores.length - 1] || null);
// The first of its name: the finishing panel has a "Try again" of its own.
const button = (page, name) => page.getByRole('button', { name, exact: true }).first();
async function expectScore(page, p, score, total, what) {
  const s = await lastScore(page);
  check(s && s.score === score && s.total === total, `${p.name} ${what}: score ${JSON.stringify(s)}, wanted ${score} of ${total}`);
  const shown = await page.locator('.lq-score').textContent();
  check(shown.includes(`${score} of ${total}`), `${p.name} ${what}: the page shows ${JSON.stringify(shown)}`);
}

// ---- word search -------------------------------------------------------
const cellLoc = (page, [r, c]) => page.locator(`#lq-c${r}-${c}`);
async function centre(page, rc) {
  const b = await cellLoc(page, rc).boundingBox();
  return [b.x + b.width / 2, b.y + b.height / 2];
}
async function drag(page, a, b) {
  const [x0, y0] = await centre(page, a);
  const [x1, y1] = await centre(page, b);
  await page.mouse.move(x0, y0);
  await page.mouse.down();
  await page.mouse.move((x0 + x1) / 2, (y0 + y1) / 2, { steps: 3 });
  await page.mouse.move(x1, y1, { steps: 3 });
  await page.mouse.up();
}
async function keyTo(page, [r, c]) {
  const id = await page.locator('.lq-ws').getAttribute('aria-activedescendant');
  const [, r0, c0] = id.match(/lq-c(\d+)-(\d+)/).map(Number);
  for (let i = r0; i < r; i++) await page.keyboard.press('ArrowDown');
  for (let i = r0; i > r; i--) await page.keyboard.press('ArrowUp');
  for (let i = c0; i < c; i++) await page.keyboard.press('ArrowRight');
  for (let i = c0; i > c; i--) await page.keyboard.press('ArrowLeft');
}
const ends = w => [w.cells[0], w.cells[w.cells.length - 1]];
const wsWays = {
  // Half the words dragged from their last letter: either end counts.
  mouse: async (page, w, i) => { const [a, b] = ends(w); await (i % 2 ? drag(page, b, a) : drag(page, a, b)); },
  clicks: async (page, w) => { const [a, b] = ends(w); await cellLoc(page, a).click(); await cellLoc(page, b).click(); },
  touch: async (page, w, i) => { const [a, b] = ends(w); await cellLoc(page, i % 2 ? b : a).tap(); await cellLoc(page, i % 2 ? a : b).tap(); },
  keyboard: async (page, w, i) => {
    const [a, b] = ends(w);
    await page.locator('.lq-ws').focus();
    await keyTo(page, a); await page.keyboard.press(i % 2 ? ' ' : 'Enter');
    await keyTo(page, b); await page.keyboard.press('Enter');
  },
};
async function wordsearch(page, p, way) {
  const words = p.data.words;
  for (let i = 0; i < words.length; i++) await wsWays[way](page, words[i], i);
  await button(page, 'Check').click();
  await expectScore(page, p, words.length, words.length, `word search by ${way}`);
  const struck = await page.locator('.lq-bank li.lq-done').count();
  check(struck === words.length, `${p.name} by ${way}: ${struck} words struck through in the bank`);
}
// Two neighbouring letters that spell no word of the list, read either way.
function noWordPair(d) {
  const fold = t => t.normalize('NFC').toUpperCase().replace(/\s+/g, '');
  const spelled = new Set(d.words.flatMap(w => [fold(w.word), [...fold(w.word)].reverse().join('')]));
  for (let r = 0; r < d.grid.length; r++)
    for (let c = 0; c < d.grid[r].length; c++)
      for (const [r2, c2] of [[r, c + 1], [r + 1, c]])
        if (r2 < d.grid.length && c2 < d.grid[r].length && !spelled.has(fold(d.grid[r][c] + d.grid[r2][c2])))
          return [[r, c], [r2, c2]];
  return null;
}
async function wordsearchWrong(page, p) {
  const words = p.data.words;
  for (let i = 1; i < words.length; i++) await wsWays.mouse(page, words[i], i);
  const pair = noWordPair(p.data);
  check(pair !== null, `${p.name}: no two neighbouring letters that spell no word`);
  if (pair) {
    await drag(page, pair[0], pair[1]);
    const said = await page.locator('.lq-gridbox ~ p').first().textContent();
    check(said === 'Not a word of the list.', `${p.name}: a wrong selection says ${JSON.stringify(said)}`);
  }
  await button(page, 'Check').click();
  await expectScore(page, p, words.length - 1, words.length, 'word search with one word left');
  await button(page, 'Show answers').click();
  const outlined = await page.locator('.lq-wl.lq-shown').count();
  check(outlined === new Set(words[0].cells.map(String)).size, `${p.name}: show answers outlines ${outlined} letters`);
  await expectScore(page, p, words.length - 1, words.length, 'word search after show answers');
}

// ---- crossword ---------------------------------------------------------
const cwWords = d => [...d.across.map(w => ({ ...w, dir: 'across' })), ...d.down.map(w => ({ ...w, dir: 'down' }))];
function cwCells(d, w) {
  const out = [];
  for (let r = w.row, c = w.col; r < d.grid.length && c < d.grid[0].length && d.grid[r][c];) {
    out.push([r, c, d.grid[r][c].letter]);
    if (w.dir === 'across') c++; else r++;
  }
  return out;
}
// Keyboard alone: Tab into the grid, type each word from the square Enter
// lands on, Enter on to the next clue; Tab then leaves the grid. One special
// letter comes from the bar.
async function crosswordByKeys(page, p) {
  const d = p.data;
  const specials = new Set(specialsOf(answersOf(d)));
  let typedSpecial = false, pickedSpecial = false;
  await page.keyboard.press('Tab');
  const words = cwWords(d);
  for (let i = 0; i < words.length; i++) {
    const at = await page.evaluate(() => [Number(document.activeElement.dataset.r), Number(document.activeElement.dataset.c)]);
    const cells = cwCells(d, words[i]);
    const from = cells.findIndex(([r, c]) => r === at[0] && c === at[1]);
    check(from >= 0, `${p.name}: the keys went to ${at}, not into ${words[i].number} ${words[i].dir}`);
    check(await focusShows(page), `${p.name}: no visible focus on the square of ${words[i].number} ${words[i].dir}`);
    for (const [, , letter] of cells.slice(Math.max(0, from))) {
      if (specials.has(letter) && typedSpecial && !pickedSpecial) {
        await page.getByRole('button', { name: `Type ${letter}` }).click();
        pickedSpecial = true;
      } else {
        // Lower case: the grid compares without regard to case.
        await page.keyboard.type(letter.toLowerCase());
        if (specials.has(letter)) typedSpecial = true;
      }
    }
    if (i + 1 < words.length) await page.keyboard.press('Enter');
  }
  await page.keyboard.press('Tab');
  check(await page.evaluate(() => !document.activeElement.closest('.lq-cw')), `${p.name}: Tab stays in the grid`);
  if (specials.size)
    check(typedSpecial && pickedSpecial, `${p.name}: special letters typed ${typedSpecial}, picked ${pickedSpecial}`);
  await button(page, 'Check').click();
  await expectScore(page, p, words.length, words.length, 'crossword by keyboard');
}
async function crosswordWrong(page, p) {
  const d = p.data;
  const words = cwWords(d);
  const fill = async (r, c, letter) => {
    await page.locator(`.lq-cell input[data-r="${r}"][data-c="${c}"]`).focus();
    await page.keyboard.type(letter);
  };
  for (const w of words) for (const [r, c, letter] of cwCells(d, w)) await fill(r, c, letter);
  // A wrong last letter of the first word; a letter without its accent is wrong too.
  const cells = cwCells(d, words[0]);
  const [r, c, letter] = cells[cells.length - 1];
  const bare = letter.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
  const wrongLetter = bare !== letter ? bare : (letter === 'Q' ? 'Z' : 'Q');
  await fill(r, c, wrongLetter);
  await button(page, 'Check').click();
  const crossing = words.filter(w => cwCells(d, w).some(([rr, cc]) => rr === r && cc === c)).length;
  await expectScore(page, p, words.length - crossing, words.length, 'crossword with a wrong letter');
  const wrong = await page.locator('.lq-cell.lq-wrong').count();
  check(wrong === 1, `${p.name}: ${wrong} squares marked wrong`);
  // Put right, the square loses its mark for eyes and for screen readers.
  const input = page.locator(`.lq-cell input[data-r="${r}"][data-c="${c}"]`);
  check(await input.getAttribute('aria-invalid') === 'true', `${p.name}: the wrong square is not invalid`);
  await fill(r, c, letter);
  check(await input.getAttribute('aria-invalid') === null && await page.locator('.lq-cell.lq-wrong').count() === 0,
        `${p.name}: a square put right keeps its mark`);
  await fill(r, c, wrongLetter); // as Reveal word wants it next
}
// Reveal word mends the word, but it no longer counts; Reveal all leaves nothing to count.
async function crosswordReveal(page, p) {
  const d = p.data;
  const words = cwWords(d);
  const cells = cwCells(d, words[0]);
  const [r, c] = cells[cells.length - 1];
  await page.locator(`.lq-cell input[data-r="${r}"][data-c="${c}"]`).focus();
  await button(page, 'Reveal word').click();
  await button(page, 'Check').click();
  await expectScore(page, p, words.length - 1, words.length, 'crossword after Reveal word');
  await button(page, 'Try again').click();
  await button(page, 'Reveal all').click();
  await expectScore(page, p, 0, words.length, 'crossword after Reveal all');
  const empty = await page.locator('.lq-cell input').evaluateAll(es => es.filter(e => !e.value).length);
  check(empty === 0, `${p.name}: ${empty} squares empty after Reveal all`);
}

// On a phone: tap a clue, type its word; every word but the last.
async function crosswordByTaps(page, p) {
  const words = cwWords(p.data);
  for (const w of words.slice(0, -1)) {
    await page.locator('.lq-clue').filter({ hasText: `${w.number}. ${w.clue}` }).first().tap();
    for (const [, , letter] of cwCells(p.data, w)) await page.keyboard.type(letter);
  }
  await button(page, 'Check').tap();
  // The last word counts too if the others filled all its squares.
  const typed = new Set(words.slice(0, -1).flatMap(w => cwCells(p.data, w).map(String)));
  const lastDone = cwCells(p.data, words[words.length - 1]).every(q => typed.has(String(q)));
  await expectScore(page, p, words.length - (lastDone ? 0 : 1), words.length, 'crossword on a phone');
}

// ---- the box quizzes ---------------------------------------------------
async function boxes(page, p, wrongAt) {
  const items = p.data.items;
  const inputs = page.locator('.lq-items input[type=text]');
  for (let i = 0; i < items.length; i++)
    await inputs.nth(i).fill(i === wrongAt ? items[i].answer + 'x' : items[i].answer.toLowerCase());
  await button(page, 'Check').click();
  const right = wrongAt < 0 ? items.length : items.length - 1;
  await expectScore(page, p, right, items.length, wrongAt < 0 ? 'solved' : 'with a wrong answer');
  const wrong = await page.locator('.lq-items input.lq-wrong').count();
  check(wrong === (wrongAt < 0 ? 0 : 1), `${p.name}: ${wrong} boxes marked wrong`);
  if (wrongAt >= 0) {
    check(await inputs.nth(wrongAt).getAttribute('aria-invalid') === 'true', `${p.name}: the wrong box is not invalid`);
    await button(page, 'Show answers').click();
    await expectScore(page, p, right, items.length, 'after Show answers');
    check(await inputs.nth(wrongAt).inputValue() === items[wrongAt].answer, `${p.name}: Show answers leaves the wrong box`);
  }
}
async function scrambleHint(page, p) {
  const first = Array.from(p.data.items[0].answer.normalize('NFC'))[0];
  await page.getByRole('button', { name: 'Hint for word 1' }).click();
  const v = await page.locator('.lq-items input[type=text]').first().inputValue();
  check(v === first, `${p.name}: Hint gives ${JSON.stringify(v)}, not ${JSON.stringify(first)}`);
  await button(page, 'Try again').click();
}

async function multiplechoice(page, p, wrongAt) {
  const qs = p.data.questions;
  for (let i = 0; i < qs.length; i++) {
    const pick = i === wrongAt ? (qs[i].answer + 1) % qs[i].choices.length : qs[i].answer;
    await page.locator(`input[name="lq-q${i}"][value="${pick}"]`).check();
  }
  await button(page, 'Check').click();
  const right = wrongAt < 0 ? qs.length : qs.length - 1;
  await expectScore(page, p, right, qs.length, wrongAt < 0 ? 'solved' : 'with a wrong answer');
  const wrong = await page.locator('.lq-choice.lq-wrong').count();
  check(wrong === (wrongAt < 0 ? 0 : 1), `${p.name}: ${wrong} choices marked wrong`);
}

async function studyguide(page, p, wrongAt) {
  const cards = p.data.cards;
  const card = page.locator('.lq-card');
  for (let i = 0; i < cards.length; i++) {
    const face = card.locator('span').nth(1);
    const word = await face.textContent();
    check(cards.some(c => word === c.word), `${p.name}: card ${i + 1} shows ${JSON.stringify(word)}`);
    if (i % 2) await card.click();
    else { await card.focus(); await page.keyboard.press(i % 4 ? 'Enter' : ' '); }
    const meaning = await face.textContent();
    check(cards.some(c => meaning === c.meaning), `${p.name}: card ${i + 1} turned shows ${JSON.stringify(meaning)}`);
    await button(page, i === wrongAt ? 'Not yet' : 'I knew it').click();
  }
  check(await page.evaluate(() => window.__complete) === 1, `${p.name}: lq-complete not sent once`);
  await button(page, 'Check').click();
  const right = wrongAt < 0 ? cards.length : cards.length - 1;
  await expectScore(page, p, right, cards.length, wrongAt < 0 ? 'solved' : 'with a card not known');
  const wrong = await page.locator('.lq-table tr.lq-wrong').count();
  check(wrong === (wrongAt < 0 ? 0 : 1), `${p.name}: ${wrong} rows marked not known`);
}

async function solve(page, p) {
  switch (p.data.kind) {
  case 'wordsearch': return wordsearch(page, p, 'mouse');
  case 'crossword': return crosswordByKeys(page, p);
  case 'scramble': await scrambleHint(page, p); return boxes(page, p, -1);
  case 'fillin': return boxes(page, p, -1);
  case 'multiplechoice': return multiplechoice(page, p, -1);
  case 'studyguide': return studyguide(page, p, -1);
  }
}
async function solveWrong(page, p) {
  const n = { wordsearch: p.data.words, crossword: [1, 1], scramble: p.data.items, fillin: p.data.items,
              multiplechoice: p.data.questions, studyguide: p.data.cards }[p.data.kind] || [];
  if (n.length < 2) return;
  switch (p.data.kind) {
  case 'wordsearch': return wordsearchWrong(page, p);
  case 'crossword': return crosswordWrong(page, p);
  case 'scramble': case 'fillin': return boxes(page, p, 1);
  case 'multiplechoice': return multiplechoice(page, p, 1);
  case 'studyguide': return studyguide(page, p, 1);
  }
}

// ---- pages of made-up data ---------------------------------------------
// A copy of a written page with other data: what no sample list gives.
function variant(base, name, change) {
  const data = structuredClone(base.data);
  delete data.clipArt;
  delete data.background;
  change(data);
  const json = JSON.stringify(data).replace(/</g, '\\u003c');
  const html = fs.readFileSync(base.file, 'utf8')
    .replace(/(<script type="application\/json" id="lq-data">)[\s\S]*?(<\/script>)/, (m, a, b) => a + json + b);
  const file = path.join(userDir, 'variants', name, 'play.htm');
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, html);
  return { name, file, data };
}

// Words of one letter: the square picked twice finds the word laid on it;
// the same letter elsewhere finds nothing, and Escape lets a start go.
async function oneLetterWords() {
  const p = variant(chosen.wordsearch, 'wordsearch_one_letter', d => {
    d.grid = [['A', 'B', 'A'], ['C', 'A', 'T'], ['X', 'Y', 'Z']];
    d.words = [{ word: 'CAT', bank: 'CAT', cells: [[1, 0], [1, 1], [1, 2]] }, { word: 'A', bank: 'A', cells: [[0, 2]] },
               { word: 'Z', bank: 'Z', cells: [[2, 2]] }, { word: 'Y', bank: 'Y', cells: [[2, 1]] }];
  });
  const state = async page => page.evaluate(() => ({
    done: [...document.querySelectorAll('.lq-bank li.lq-done')].map(li => li.firstChild.textContent),
    starts: document.querySelectorAll('.lq-wl.lq-start').length,
    found: [...document.querySelectorAll('.lq-wl.lq-found')].map(e => e.id),
  }));
  const expectState = async (page, done, starts, what) => {
    const s = await state(page);
    check(JSON.stringify(s.done) === JSON.stringify(done) && s.starts === starts,
          `${p.name} ${what}: found ${JSON.stringify(s.done)} with ${s.starts} start squares, wanted ${JSON.stringify(done)} and ${starts}`);
    return s;
  };
  const { page, errors } = await open(p);
  // An A where no word of one letter lies, then the A inside CAT: nothing, and no start left.
  for (const rc of [[0, 0], [1, 1]]) {
    await cellLoc(page, rc).click();
    await expectState(page, [], 1, `after a click on ${rc}`);
    await cellLoc(page, rc).click();
    await expectState(page, [], 0, `after a second click on ${rc}`);
  }
  await cellLoc(page, [0, 2]).click();
  await cellLoc(page, [0, 2]).click();
  const s = await expectState(page, ['A'], 0, 'after two clicks on the A laid alone');
  check(JSON.stringify(s.found) === '["lq-c0-2"]', `${p.name}: squares found ${JSON.stringify(s.found)}`);
  const partial = await lastScore(page);
  check(partial && partial.score === 1 && partial.total === 4 && partial.partial === true,
        `${p.name}: a word found says ${JSON.stringify(partial)}`);
  // Keyboard: Enter, Escape, Enter marks a start only; Enter again finds Z.
  await page.locator('.lq-ws').focus();
  await keyTo(page, [2, 2]);
  await page.keyboard.press('Enter');
  await page.keyboard.press('Escape');
  await expectState(page, ['A'], 0, 'after Enter and Escape');
  await page.keyboard.press('Enter');
  await expectState(page, ['A'], 1, 'after Enter, Escape, Enter');
  await page.keyboard.press('Enter');
  await expectState(page, ['A', 'Z'], 0, 'after Enter twice on the Z');
  await drag(page, [1, 2], [1, 0]);
  await button(page, 'Check').click();
  await expectScore(page, p, 3, 4, 'with the words of one letter found by mouse and keyboard');
  check(scriptErrors(errors).length === 0, `${p.name}: script errors ${JSON.stringify(scriptErrors(errors))}`);
  await page.close();

  const touch = await open(p, phone);
  await cellLoc(touch.page, [2, 1]).tap();
  await cellLoc(touch.page, [2, 1]).tap();
  await expectState(touch.page, ['Y'], 0, 'after two taps on the Y');
  await button(touch.page, 'Check').tap();
  await expectScore(touch.page, p, 1, 4, 'with a word of one letter found by touch');
  await touch.page.close();
}

// Typed answers: the typographic apostrophes and quotes a phone keyboard
// puts in count as the plain ones, either way round; accents still count.
const apostrophes = [
  ["l'\u00EEle", 'l\u2019\u00EEle'], ["l'\u00EEle", 'L\u2018\u00CELE'], ["aujourd'hui", 'aujourd\u02BChui'],
  ["rock 'n' roll", 'rock \u2032n\u2032 roll'], ['"oui"', '\u201Coui\u201D'], ['"non"', '\u201Enon\u201C'],
  ['aujourd\u2019hui', "aujourd'hui"], ['\u201Cbien\u201D', '"bien"'],
  ["l'\u00EEle", 'l\u2019ile'], // the accent left out: wrong
];
async function typographicQuotes() {
  for (const kind of ['fillin', 'scramble']) {
    const p = variant(chosen[kind], `${kind}_quotes`, d => {
      d.items = apostrophes.map(([answer], i) => kind === 'fillin'
        ? { prompt: `Question ${i + 1}`, answer }
        : { scrambled: [...answer].reverse().join(''), answer });
    });
    const { page, errors } = await open(p);
    const inputs = page.locator('.lq-items input[type=text]');
    for (let i = 0; i < apostrophes.length; i++) await inputs.nth(i).fill(apostrophes[i][1]);
    await button(page, 'Check').click();
    await expectScore(page, p, apostrophes.length - 1, apostrophes.length, 'typed with typographic quotes');
    const wrong = await inputs.evaluateAll(es => es.map((e, i) => e.classList.contains('lq-wrong') ? i : -1).filter(i => i >= 0));
    check(JSON.stringify(wrong) === JSON.stringify([apostrophes.length - 1]), `${p.name}: boxes marked wrong ${wrong}`);
    if (kind === 'scramble') {
      // A hint goes on past a typographic apostrophe typed right.
      await button(page, 'Try again').click();
      await inputs.first().fill('l\u2019');
      await page.getByRole('button', { name: 'Hint for word 1' }).click();
      const v = await inputs.first().inputValue();
      check(v === "l'\u00EE", `${p.name}: Hint after l\u2019 gives ${JSON.stringify(v)}`);
    }
    check(scriptErrors(errors).length === 0, `${p.name}: script errors ${JSON.stringify(scriptErrors(errors))}`);
    await page.close();
  }
  const p = variant(chosen.crossword, 'crossword_quotes', d => {
    d.grid = [[...Array.from("L'\u00CELE").map((letter, i) => ({ letter, number: i ? 0 : 1 }))]];
    d.across = [{ number: 1, row: 0, col: 0, clue: 'an island' }];
    d.down = [];
    d.specials = [];
  });
  const { page, errors } = await open(p);
  await page.locator('.lq-cell input[data-r="0"][data-c="0"]').focus();
  await page.keyboard.type('l\u2019\u00EEle');
  await button(page, 'Check').click();
  await expectScore(page, p, 1, 1, 'typed with a typographic apostrophe');
  check(scriptErrors(errors).length === 0, `${p.name}: script errors ${JSON.stringify(scriptErrors(errors))}`);
  await page.close();
}

// Milliseconds from the start of the navigation to window.lqReady: the
// median of five loads.
async function firstRender(file) {
  const page = await desk.newPage();
  const times = [];
  for (let i = 0; i < 5; i++) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    await page.waitForFunction(() => window.lqReady === true);
    times.push(await page.evaluate(() => [window.__readyAt, window.__readyAt - window.__scriptAt]));
  }
  await page.close();
  const median = i => times.map(t => t[i]).sort((a, b) => a - b)[2];
  return { ms: median(0), script: median(1) };
}

// What a screen reader tells unasked: the score alone, so that one Check is
// one announcement; besides it only the word search's reply to a selection
// and the flash card turned.
const otherLive = { wordsearch: ['lq-say'], studyguide: ['lq-card'] };
async function checkLiveRegions(page, p) {
  const live = await page.evaluate(() => [...document.querySelectorAll('[aria-live], [role=status], [role=alert], [role=log]')]
    .filter(e => e.getAttribute('aria-live') !== 'off')
    .map(e => e.classList.contains('lq-score') ? 'score' : e.classList[0] || e.tagName));
  const want = ['score', ...(otherLive[p.data.kind] || [])].sort();
  check(JSON.stringify(live.sort()) === JSON.stringify(want), `${p.name}: live regions ${JSON.stringify(live)}`);
}

// Every page: it runs nothing of its list, asks for nothing from elsewhere,
// and a student can solve it.
async function play(p) {
  const opened = await open(p);
  await checkNothingRuns(opened.page, p);
  await solve(opened.page, p);
  await checkLiveRegions(opened.page, p);
  await checkNothingRuns(opened.page, p);
  checkRequests(p, opened.requests);
  check(scriptErrors(opened.errors).length === 0, `${p.name}: script errors ${JSON.stringify(scriptErrors(opened.errors))}`);
  return opened;
}

// One page of each kind, from an accented list, in depth: on a desk, then on a phone.
async function inDepth(kind) {
  const p = chosen[kind];
  const { page, errors, requests } = await play(p);
  await button(page, 'Try again').click();
  await solveWrong(page, p);
  checkRequests(p, requests);
  const odd = await unsquare(page);
  check(odd.length === 0, `${p.name}: squares not square at 1366 ${odd.slice(0, 3)}`);
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.screenshot({ path: path.join(artifacts, `play-${kind}-1366.png`), fullPage: true });
  if (kind === 'crossword') await crosswordReveal(page, p);
  await axe(page, p, 'marked');
  // Printed, the puzzle shows without a button (the crossword's clues are
  // buttons only on the screen).
  await page.emulateMedia({ media: 'print' });
  const printed = await page.locator('button:visible:not(.lq-clue)').count();
  check(printed === 0, `${p.name}: ${printed} buttons printed`);
  await page.emulateMedia({ media: 'screen' });
  check(scriptErrors(errors).length === 0, `${p.name}: script errors ${JSON.stringify(scriptErrors(errors))}`);
  if (kind === 'wordsearch') {
    for (const way of ['clicks', 'keyboard']) {
      await button(page, 'Try again').click();
      await wordsearch(page, p, way);
    }
  }
  await page.close();

  const phoneView = await open(p, phone);
  if (kind === 'wordsearch') await wordsearch(phoneView.page, p, 'touch');
  else if (kind === 'crossword') await crosswordByTaps(phoneView.page, p);
  else await solveWrong(phoneView.page, p);
  const wide = await phoneView.page.evaluate(() => document.documentElement.scrollWidth);
  check(wide <= 390, `${p.name}: ${wide} px wide on a 390 px phone`);
  const oddPhone = await unsquare(phoneView.page);
  check(oddPhone.length === 0, `${p.name}: squares not square at 390 ${oddPhone.slice(0, 3)}`);
  await phoneView.page.evaluate(() => window.scrollTo(0, 0));
  await phoneView.page.screenshot({ path: path.join(artifacts, `play-${kind}-390.png`), fullPage: true });
  check(scriptErrors(phoneView.errors).length === 0, `${p.name} on a phone: script errors ${JSON.stringify(phoneView.errors)}`);
  await phoneView.page.close();
}

// A few pages at a time: most of a step is waiting for the browser.
async function inTurns(items, width, fn) {
  const queue = items.slice();
  await Promise.all(Array.from({ length: width }, async () => {
    while (queue.length) await fn(queue.shift());
  }));
}
const deep = new Set(Object.values(chosen));
await inTurns(pages.filter(p => !deep.has(p)), 3, async p => (await play(p)).page.close());
await inTurns(kinds.filter(k => chosen[k]), 3, inDepth);
if (chosen.wordsearch) await oneLetterWords();
if (chosen.fillin && chosen.scramble && chosen.crossword) await typographicQuotes();
const ends_ = finishing({ check, open, variant, chosen, cwWords, cwCells, crosswordByKeys, keyTo, artifacts, path, axe, phoneSmall });
for (const kind of kinds.filter(k => chosen[k])) {
  await ends_.finishByKeys(kind);
  await ends_.reloadKeeps(kind);
}
if (chosen.fillin && chosen.scramble) await ends_.lettersOfAnyScript();
if (chosen.fillin) await ends_.timerWhenAsked();
if (chosen.crossword) {
  await ends_.clueInView();
  await ends_.tallCrossword(desk);
}

// Time to the first render, one page at a time.
const timings = {};
for (const kind of kinds)
  if (chosen[kind]) timings[kind] = { page: chosen[kind].name, ...await firstRender(chosen[kind].file), bytes: chosen[kind].size };

// A thousand words: the study guide and the multiple-choice quiz.
const thousand = (kind, make) => chosen[kind] && variant(chosen[kind], `${kind}_1000`, make);
for (const p of [
  thousand('studyguide', d => { d.cards = Array.from({ length: 1000 }, (_, i) => ({ word: `word ${i}`, meaning: `meaning ${i}` })); }),
  thousand('multiplechoice', d => {
    d.questions = Array.from({ length: 1000 }, (_, i) => ({ prompt: `prompt ${i}`, choices: ['a', 'b', 'c', 'd'].map(c => `${c} ${i}`), answer: i % 4 }));
  })].filter(Boolean))
  timings[`${p.data.kind} 1000`] = { page: p.name, ...await firstRender(p.file), bytes: fs.statSync(p.file).size };

// The same for a page that only sets lqReady: what loading any page costs here.
const blank = path.join(userDir, 'blank.htm');
fs.writeFileSync(blank, '<!DOCTYPE html><title>x</title><p>x</p><script>window.lqReady = true</script>');
const blankMs = (await firstRender(blank)).ms;
console.log(`first render of an empty page: ${blankMs.toFixed(1)} ms after the start of its loading`);
console.log('activity        page                        first render   of it the script   size without data');
for (const [kind, t] of Object.entries(timings))
  console.log(`${kind.padEnd(16)}${t.page.padEnd(28)}${(t.ms.toFixed(1) + ' ms').padEnd(15)}${(t.script.toFixed(1) + ' ms').padEnd(19)}` +
              `${(t.bytes / 1024).toFixed(1)} KB`);
console.log('(medians of 5 loads; first render: from the start of loading to window.lqReady)');
await browser.close();
fs.rmSync(userDir, { recursive: true, force: true });
console.log(`${pages.length} play.htm pages; ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
