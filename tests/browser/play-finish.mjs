// What the interactive pages look like and how a try ends, as a student
// meets it: square squares, the clue in sight, every activity finished by
// keyboard alone with a visible focus, the finishing panel, a reload that
// keeps what was done. Used by play.mjs, which passes its own helpers.

// Whether the focused element shows it: an outline of 2 px or more or a
// ring (a crossword square shows it on its square).
export const focusShows = page => page.evaluate(() => {
  const e = document.activeElement;
  if (!e || e === document.body) return false;
  const shows = x => {
    const s = getComputedStyle(x);
    return (s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) >= 2) || s.boxShadow !== 'none';
  };
  return shows(e) || !!(e.closest('.lq-cell') && shows(e.closest('.lq-cell')));
});

// Squares of either grid whose width and height differ by more than 1 px.
export const unsquare = page => page.evaluate(() =>
  [...document.querySelectorAll('.lq-cell, .lq-block, .lq-wl')].map(e => e.getBoundingClientRect())
    .filter(b => Math.abs(b.width - b.height) > 1).map(b => `${b.width.toFixed(1)}x${b.height.toFixed(1)}`));

// Tab until `test` (run in the page) holds; false when it never does.
async function tabTo(page, test, arg) {
  for (let i = 0; i < 40; i++) {
    if (await page.evaluate(test, arg)) return true;
    await page.keyboard.press('Tab');
  }
  return page.evaluate(test, arg);
}
// For tabTo: the focus on the button of this name.
const onButton = name => [n => document.activeElement.tagName === 'BUTTON' && document.activeElement.textContent === n, name];

export function finishing({ check, open, variant, chosen, cwWords, cwCells, crosswordByKeys, keyTo, artifacts, path, axe, phoneSmall }) {
  // Each activity by keyboard alone, to the finishing panel.
  const byKeys = {
    async wordsearch(page, p) {
      check(await tabTo(page, () => document.activeElement.classList.contains('lq-ws')), `${p.name}: Tab never reaches the grid`);
      check(await focusShows(page), `${p.name}: the grid shows no focus`);
      for (const w of p.data.words) {
        await keyTo(page, w.cells[0]); await page.keyboard.press('Enter');
        await keyTo(page, w.cells[w.cells.length - 1]); await page.keyboard.press('Enter');
      }
    },
    async crossword(page, p) {
      await crosswordByKeys(page, p);
    },
    async fillin(page, p) { await typeAll(page, p); },
    async scramble(page, p) { await typeAll(page, p); },
    async multiplechoice(page, p) {
      for (let i = 0; i < p.data.questions.length; i++) {
        check(await tabTo(page, n => document.activeElement.name === 'lq-q' + n, i), `${p.name}: Tab never reaches question ${i + 1}`);
        check(await focusShows(page), `${p.name}: question ${i + 1} shows no focus`);
        const answer = p.data.questions[i].answer;
        if (answer === 0) await page.keyboard.press('Space');
        for (let k = 0; k < answer; k++) await page.keyboard.press('ArrowDown');
      }
    },
    async studyguide(page, p) {
      check(await tabTo(page, () => document.activeElement.classList.contains('lq-card')), `${p.name}: Tab never reaches the card`);
      for (let i = 0; i < p.data.cards.length; i++) {
        check(await focusShows(page), `${p.name}: card ${i + 1} shows no focus`);
        await page.keyboard.press('Enter');
        check(await tabTo(page, ...onButton('I knew it')), `${p.name}: Tab never reaches "I knew it"`);
        await page.keyboard.press('Enter');
        if (i + 1 < p.data.cards.length)
          check(await page.evaluate(() => document.activeElement.classList.contains('lq-card')),
                `${p.name}: after "I knew it" the focus is not on the card`);
      }
    },
  };
  async function typeAll(page, p) {
    for (let i = 0; i < p.data.items.length; i++) {
      check(await tabTo(page, n => document.activeElement.matches('.lq-items input[type=text]') &&
                                   [...document.querySelectorAll('.lq-items input[type=text]')].indexOf(document.activeElement) === n, i),
            `${p.name}: Tab never reaches box ${i + 1}`);
      check(await focusShows(page), `${p.name}: box ${i + 1} shows no focus`);
      await page.keyboard.type(p.data.items[i].answer);
    }
  }

  async function finishByKeys(kind) {
    const p = chosen[kind];
    const { page } = await open(p);
    await byKeys[kind](page, p);
    if (kind !== 'wordsearch' && kind !== 'studyguide') {
      check(await tabTo(page, ...onButton('Check')), `${p.name}: Tab never reaches Check`);
      check(await focusShows(page), `${p.name}: Check shows no focus`);
      await page.keyboard.press('Enter');
    }
    const panel = page.locator('.lq-finish');
    check(await panel.isVisible(), `${p.name}: no finishing panel after a try by keyboard`);
    if (await panel.isVisible()) {
      const text = await panel.textContent();
      check(/Score: (\d+) of \1 \(100 %\)/.test(text) && /Time taken: \d+:\d\d/.test(text) && text.includes('Perfect!'),
            `${p.name}: the finishing panel says ${JSON.stringify(text)}`);
      check(await page.evaluate(() => document.activeElement.id === 'lq-finish-title'), `${p.name}: the focus is not on the finishing panel`);
      await axe(page, p, 'finished');
      await page.screenshot({ path: path.join(artifacts, `play-${kind}-finished-1366.png`) });
      // "Try again" from the panel: a fresh try, the panel gone.
      await page.keyboard.press('Tab');
      check(await page.evaluate(() => document.activeElement.textContent === 'Try again'), `${p.name}: Tab from the panel's title is not on "Try again"`);
      await page.keyboard.press('Enter');
      check(await panel.count() === 0, `${p.name}: the panel stays after "Try again"`);
    }
    await page.close();
  }

  // What was done: the boxes, the choices, the words found, the card.
  const done = page => page.evaluate(() => [
    [...document.querySelectorAll('#lq-app input')].map(i => i.type === 'radio' ? i.checked : i.value).join('|'),
    document.querySelectorAll('.lq-bank li.lq-done, .lq-bar').length,
    (document.querySelector('.lq-pos') || {}).textContent || ''].join('#'));
  const someWork = {
    async wordsearch(page, p) {
      const w = p.data.words[0];
      await page.locator(`#lq-c${w.cells[0][0]}-${w.cells[0][1]}`).click();
      const last = w.cells[w.cells.length - 1];
      await page.locator(`#lq-c${last[0]}-${last[1]}`).click();
    },
    async crossword(page, p) {
      const [r, c] = cwCells(p.data, cwWords(p.data)[0])[0];
      await page.locator(`.lq-cell input[data-r="${r}"][data-c="${c}"]`).focus();
      await page.keyboard.type('q');
    },
    async fillin(page) { await page.locator('.lq-items input[type=text]').first().fill('abc'); },
    async scramble(page) { await page.locator('.lq-items input[type=text]').first().fill('abc'); },
    async multiplechoice(page) { await page.locator('input[name="lq-q0"][value="1"]').check(); },
    async studyguide(page) {
      await page.locator('.lq-card').click();
      await page.getByRole('button', { name: 'I knew it', exact: true }).click();
    },
  };
  async function reloadKeeps(kind) {
    const p = chosen[kind];
    const { page } = await open(p, phoneSmall);
    const fresh = await done(page);
    await someWork[kind](page, p);
    const worked = await done(page);
    check(worked !== fresh, `${p.name}: the work changed nothing to see`);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.lqReady === true);
    check(await done(page) === worked, `${p.name}: after a reload ${JSON.stringify(await done(page))}, not ${JSON.stringify(worked)}`);
    await page.getByRole('button', { name: 'Try again', exact: true }).first().click();
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.lqReady === true);
    check(await done(page) === fresh, `${p.name}: after "Try again" and a reload ${JSON.stringify(await done(page))}`);
    await page.close();
  }

  // A crossword of 21 rows and 15 columns: three words across, one down the
  // first column.
  function tall() {
    const rows = 21, cols = 15;
    const letter = (r, c) => String.fromCharCode(65 + (r * 7 + c * 3) % 26);
    return variant(chosen.crossword, 'crossword_21_rows', d => {
      d.grid = Array.from({ length: rows }, (_, r) => Array.from({ length: cols }, (_, c) =>
        c === 0 || r % 10 === 0 ? { letter: letter(r, c), number: 0 } : null));
      const word = (r, c, dir) => Array.from({ length: dir === 'down' ? rows : cols }, (_, k) => dir === 'down' ? letter(k, c) : letter(r, k)).join('');
      d.grid[0][0].number = 1; d.grid[10][0].number = 2; d.grid[20][0].number = 3;
      d.across = [1, 2, 3].map((n, i) => ({ number: n, row: i * 10, col: 0, clue: `row ${i * 10 + 1}`, answer: word(i * 10, 0, 'across') }));
      d.down = [{ number: 1, row: 0, col: 0, clue: 'the first column', answer: word(0, 0, 'down') }];
    });
  }

  // A phone with its keyboard open: the clue of a square low in the grid
  // stays in view above it (the sample crossword, and one taller than the
  // window); a tap on the bar turns the direction.
  async function clueInView() {
    for (const p of [chosen.crossword, tall()]) await clueOf(p);
  }
  async function clueOf(p) {
    const { page } = await open(p, phoneSmall);
    const words = cwWords(p.data);
    let low = null;
    for (const w of words) for (const q of cwCells(p.data, w)) if (!low || q[0] > low[0]) low = q;
    await page.locator(`.lq-cell input[data-r="${low[0]}"][data-c="${low[1]}"]`).focus();
    const [bar, sq] = await page.evaluate(([r, c]) => [document.querySelector('.lq-cluebar'),
      document.querySelector(`.lq-cell input[data-r="${r}"][data-c="${c}"]`)].map(e => {
      const b = e.getBoundingClientRect();
      return { top: b.top, bottom: b.bottom, text: e.textContent };
    }), low);
    check(bar.top >= 0 && bar.bottom <= 450 && sq.top >= bar.bottom - 1 && sq.bottom <= 450,
          `${p.name}: at 390x450 the clue bar ${JSON.stringify(bar)} and the square ${JSON.stringify(sq)} are not both in view`);
    const mine = words.filter(w => cwCells(p.data, w).some(([r, c]) => r === low[0] && c === low[1]));
    check(mine.some(w => bar.text === `${w.number} ${w.dir === 'across' ? 'Across' : 'Down'}: ${w.clue}`),
          `${p.name}: the clue bar says ${JSON.stringify(bar.text)}`);
    // A square of two words: the bar turns it.
    const both = [].concat(...words.map(w => cwCells(p.data, w))).find(([r, c]) =>
      words.filter(w => cwCells(p.data, w).some(q => q[0] === r && q[1] === c)).length === 2);
    if (both) {
      await page.locator(`.lq-cell input[data-r="${both[0]}"][data-c="${both[1]}"]`).focus();
      const before = await page.locator('.lq-cluebar').textContent();
      await page.locator('.lq-cluebar').tap();
      const after = await page.locator('.lq-cluebar').textContent();
      check(before !== after && /Across|Down/.test(after), `${p.name}: tapping the bar leaves ${JSON.stringify(after)}`);
      check(await page.evaluate(() => document.activeElement.matches('.lq-cell input')), `${p.name}: tapping the bar takes the focus from the grid`);
    }
    if (p === chosen.crossword) await page.screenshot({ path: path.join(artifacts, 'play-crossword-390x450.png') });
    await page.close();
  }

  // A crossword of 21 rows at 1366x768: the clues beside the grid, the grid
  // and its clue bar within the window's height. Clicking a square of a
  // down word only turns to Down.
  async function tallCrossword(desk) {
    const p = tall();
    const { page } = await open(p, desk);
    const box = sel => page.locator(sel).first().boundingBox();
    const bar = await box('.lq-cluebar'), grid = await box('.lq-cw'), clues = await box('.lq-clues');
    check(grid.y + grid.height - bar.y <= 768, `${p.name}: grid and clue bar ${(grid.y + grid.height - bar.y).toFixed(0)} px tall in a 768 px window`);
    check(clues.x >= grid.x + grid.width, `${p.name}: the clues are not beside the grid`);
    const odd = await unsquare(page);
    check(odd.length === 0, `${p.name}: squares not square ${odd.slice(0, 3)}`);
    // Row 6, column 1: only the first column's down word passes there.
    await page.locator('.lq-cell input[data-r="0"][data-c="3"]').click();
    await page.locator('.lq-cell input[data-r="5"][data-c="0"]').click();
    const said = await page.locator('.lq-cluebar').textContent();
    check(said === '1 Down: the first column', `${p.name}: a click on a square of a down word only says ${JSON.stringify(said)}`);
    await page.locator('.lq-cluebar').evaluate(e => e.scrollIntoView());
    const [b2, g2] = [await box('.lq-cluebar'), await box('.lq-cw')];
    check(b2.y >= 0 && g2.y + g2.height <= 768, `${p.name}: scrolled to its clue bar, the grid ends at ${(g2.y + g2.height).toFixed(0)}`);
    await page.screenshot({ path: path.join(artifacts, 'play-crossword-21rows-1366.png') });
    await page.close();
  }

  // The bar of letters a keyboard lacks, for any script: every such letter
  // of the answers, a long set wrapping and scrolling inside a phone's width;
  // a press puts the letter at the caret. Right-to-left texts read so.
  async function lettersOfAnyScript() {
    const many = Array.from({ length: 48 }, (_, i) => String.fromCodePoint(0x4E00 + i)).join('');
    const answers = ['\u03A9\u03BC\u03AD\u03B3\u03B1', '\u0436\u0443\u043A', '\u0633\u0644\u0627\u0645', 'plain', many];
    const want = [...new Set([...answers.join('')].filter(ch => ch.codePointAt(0) > 0x7e))];
    for (const kind of ['fillin', 'scramble']) {
      const p = variant(chosen[kind], `${kind}_scripts`, d => {
        d.items = answers.map((answer, i) => kind === 'fillin' ? { prompt: i === 2 ? '\u0645\u0631\u062D\u0628\u0627 hello' : `Question ${i + 1}`, answer }
          : { scrambled: [...answer].reverse().join(''), answer, clue: i === 2 ? '\u0645\u0631\u062D\u0628\u0627 hello' : '' });
      });
      const { page, errors } = await open(p, phoneSmall);
      const bar = page.locator('.lq-specials');
      const letters = await bar.locator('button').allTextContents();
      check(JSON.stringify(letters) === JSON.stringify(want), `${p.name}: the bar has ${letters.length} letters, wanted ${want.length}`);
      if (!letters.length) { await page.close(); continue; }
      const fits = await bar.evaluate(e => ({ w: e.getBoundingClientRect().width, scrolls: e.scrollHeight > e.clientHeight + 1 && getComputedStyle(e).overflowY === 'auto' }));
      check(fits.w <= 390 && fits.scrolls, `${p.name}: the long bar ${JSON.stringify(fits)}`);
      const box = page.locator('.lq-items input[type=text]').nth(1);
      await box.fill('ab');
      await box.evaluate(e => e.setSelectionRange(1, 1));
      await bar.getByRole('button', { name: 'Type \u0436' }).tap();
      check(await box.inputValue() === 'a\u0436b', `${p.name}: the bar put in ${JSON.stringify(await box.inputValue())}`);
      check(await page.evaluate(() => document.activeElement === document.querySelectorAll('.lq-items input[type=text]')[1]),
            `${p.name}: the bar took the focus from the box`);
      const rtl = await page.evaluate(() => [...document.querySelectorAll('[dir=auto]')]
        .filter(e => /^\u0645\u0631/.test(e.textContent)).map(e => getComputedStyle(e).direction));
      check(rtl.length === 1 && rtl[0] === 'rtl', `${p.name}: the Arabic text reads ${JSON.stringify(rtl)}`);
      check(errors.length === 0, `${p.name}: script errors ${JSON.stringify(errors)}`);
      if (kind === 'fillin') await page.screenshot({ path: path.join(artifacts, 'play-fillin-scripts-390x450.png') });
      await page.close();
    }
  }

  // The timer shows only when the teacher asked for it, and counts up.
  async function timerWhenAsked() {
    for (const timer of [false, true]) {
      const p = variant(chosen.fillin, `fillin_timer_${timer}`, d => { d.timer = timer; });
      const { page } = await open(p);
      const clock = page.locator('.lq-timer');
      check(await clock.count() === (timer ? 1 : 0), `${p.name}: ${await clock.count()} timers`);
      if (timer) {
        await page.waitForTimeout(1100);
        const t = await clock.textContent();
        check(/^Time: 0:0[1-9]$/.test(t), `${p.name}: the timer says ${JSON.stringify(t)}`);
      }
      await page.close();
    }
  }

  return { finishByKeys, reloadKeeps, clueInView, tallCrossword, lettersOfAnyScript, timerWhenAsked };
}
