// Exports lists as GIFT through the program's command line and reads the
// files back with an independent GIFT parser.
// Usage: node check.mjs <program file> <folder of the delivered files>
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { parse } = require('gift-pegjs');

const [program, resources] = process.argv.slice(2);
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lexiquill-gift-'));
process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));

// Every character GIFT gives a meaning, markup, accents, typed character
// references, spaces at the ends and an answer a matching question would take.
const listName = 'Quiz: {special} #1 / ~all=';
const fixture = [
  ['caf&eacute;', 'coffee: a hot drink {espresso}'],
  ['~tilde=equals', 'signs ~ and = and # in a row'],
  ['#hash', 'back\\slash and a:colon'],
  ['{brace}', 'curly } brace'],
  ['M\u00fcller & S\u00f6hne', '<b>a firm</b> ]]> end'],
  ['%50% off', '[half] price'],
  ['na\u00efve / \u00fcber', 'Tom &amp; Jerry'],
  ['  spaced  ', 'x->y'],
  ['star*', 'a shining point'],
];
// The same pairs as the platform should store them.
const expected = [
  ['caf\u00e9', 'coffee: a hot drink {espresso}'],
  ['~tilde=equals', 'signs ~ and = and # in a row'],
  ['#hash', 'back\\slash and a:colon'],
  ['{brace}', 'curly } brace'],
  ['M\u00fcller & S\u00f6hne', '<b>a firm</b> ]]> end'],
  ['%50% off', '[half] price'],
  ['na\u00efve / \u00fcber', 'Tom & Jerry'],
  ['spaced', 'x->y'],
  ['star*', 'a shining point'],
];

const app = path.join(dir, 'app');
fs.mkdirSync(app);
fs.copyFileSync(program, path.join(app, 'lexiquill'));
fs.chmodSync(path.join(app, 'lexiquill'), 0o755);
fs.copyFileSync(path.join(resources, 'qlmdata.dat'), path.join(app, 'qlmdata.dat'));
const lines = [listName, ...fixture.flat(), '<New List>'].map((l) => l + '\r\n').join('');
fs.writeFileSync(path.join(app, 'TheLists.dat'),
  Buffer.concat([Buffer.from(lines, 'latin1'),
    fs.readFileSync(path.join(resources, 'TheLists.dat'))]));

function run(args) {
  const r = spawnSync(path.join(app, 'lexiquill'), args, { cwd: app, encoding: 'utf8' });
  assert.equal(r.status, 0, `lexiquill ${args.join(' ')}: ${r.stderr}`);
  return r;
}

function exportGift(name, extra = []) {
  const file = path.join(dir, 'out.txt');
  const r = run(['--export', name, '--format', 'gift', file, ...extra]);
  return { questions: parse(fs.readFileSync(file, 'utf8')), stderr: r.stderr };
}

// Reversed, a meaning is asked for to the letter only when it is this short.
const typedBack = (text) => text.trim().split(/\s+/).length <= 3;
// A short answer's "*" is the star itself only behind a backslash.
const shortAnswer = (text) => text.replaceAll('*', '\\*');

// Short-answer questions first, in list order, then the multiple-choice ones.
function checkQuiz(questions, pairs, category, { reverse = false } = {}) {
  assert.deepEqual(questions[0], { type: 'Category', title: category.replaceAll('/', '//') });
  const asked = reverse ? pairs.map(([w, m]) => [m, w]) : pairs;
  const shorts = questions.filter((q) => q.type === 'Short');
  const choices = questions.filter((q) => q.type === 'MC');
  assert.equal(shorts.length + choices.length, questions.length - 1, 'only two kinds');
  const answers = asked.map(([answer]) => answer);
  const kept = asked.filter(([answer]) => !answer.includes('->') && (!reverse || typedBack(answer)));
  assert.equal(shorts.length, kept.length);
  kept.forEach(([answer, prompt], i) => {
    const q = shorts[i];
    assert.equal(q.stem.text, prompt);
    assert.equal(q.stem.format, 'plain');
    assert.equal(q.choices.length, 1);
    assert.equal(q.choices[0].text.text, shortAnswer(answer));
    assert.equal(q.choices[0].isCorrect, true);
  });
  assert.equal(choices.length, asked.length);
  choices.forEach((q, i) => {
    const [answer, prompt] = asked[i];
    assert.equal(q.stem.text, prompt);
    assert.equal(q.choices.length, 4);
    const right = q.choices.filter((c) => c.isCorrect);
    assert.deepEqual(right.map((c) => c.text.text), [answer]);
    const wrong = q.choices.filter((c) => !c.isCorrect).map((c) => c.text.text);
    assert.equal(new Set(wrong).size, 3, `three different wrong choices: ${wrong}`);
    for (const w of wrong) {
      assert.notEqual(w, answer);
      assert.ok(answers.includes(w), `"${w}" is an answer of the list`);
    }
  });
}

// The fixture both ways round, named as the list is.
{
  const { questions, stderr } = exportGift(listName, ['--seed', '7']);
  assert.equal(questions.length, 1 + 2 * expected.length);
  assert.equal(questions[1].title, `${listName} 1 short answer`);
  assert.equal(questions[1 + expected.length].title, `${listName} 1 multiple choice`);
  checkQuiz(questions, expected, listName);
  assert.equal(stderr, '');
  // The same seed gives the same file; another seed draws otherwise.
  assert.deepEqual(exportGift(listName, ['--seed', '7']).questions, questions);
  assert.notDeepEqual(exportGift(listName, ['--seed', '8']).questions, questions,
    'another seed drew the same choices');
}
// Whether the draw of `args` put the right answer of the multiple-choice
// question asking `prompt` first: Moodle XML keeps the choices as drawn.
function drawnFirst(args, prompt) {
  const file = path.join(dir, 'out.xml');
  run(['--export', listName, '--format', 'moodle', file, ...args]);
  const block = fs.readFileSync(file, 'utf8').split('<question type="multichoice">')
    .find((b) => b.includes(`<text>${prompt}</text>`));
  assert.ok(block, `no multiple-choice question asks "${prompt}"`);
  return /<answer fraction="(\d+)"/.exec(block)[1] === '100';
}

// Several draws, so that "x->y" also comes up as the first choice drawn,
// which GIFT would read as a matching question: it is moved on.
let arrowFirst = 0;
for (let seed = 0; seed < 12; ++seed) {
  const { questions, stderr } = exportGift(listName, ['--reverse', '--seed', String(seed)]);
  checkQuiz(questions, expected, listName, { reverse: true });
  assert.match(stderr, /1 short-answer question was left out: GIFT reads an answer holding "->"/);
  const arrow = questions.find((q) => q.type === 'MC' && q.stem.text === 'spaced');
  assert.ok(!arrow.choices[0].isCorrect, `seed ${seed}: "x->y" stands first`);
  if (drawnFirst(['--reverse', '--seed', String(seed)], 'spaced')) ++arrowFirst;
}
assert.ok(arrowFirst > 0, 'in no draw did "x->y" come first');

// Lists in other alphabets, imported from UTF-8 text: every word and meaning
// comes out as the letters themselves, both ways round.
const scripts = path.join(resources, '..', 'tests', 'data', 'scripts');
const scriptNames = [];
for (const file of fs.readdirSync(scripts).filter((f) => f.endsWith('.tsv')).sort()) {
  const name = `Script ${path.basename(file, '.tsv')}`;
  run(['--import', path.join(scripts, file), '--name', name]);
  scriptNames.push(name);
  const pairs = fs.readFileSync(path.join(scripts, file), 'utf8').trim().split('\n')
    .map((l) => l.split('\t'));
  assert.equal(pairs.length, 20, file);
  checkQuiz(exportGift(name, ['--seed', '3']).questions, pairs, name);
  checkQuiz(exportGift(name, ['--seed', '3', '--reverse']).questions, pairs, name,
    { reverse: true });
}
assert.equal(scriptNames.length, 6);

// Every list of the starter set.
const listed = execFileSync(path.join(app, 'lexiquill'), ['--list'], { cwd: app, encoding: 'utf8' });
let starters = 0;
for (const line of listed.trim().split('\n')) {
  const name = line.split('\t')[0];
  if (name === listName || scriptNames.includes(name)) continue;
  const words = parseInt(line.split('\t')[1], 10);
  for (const reverse of [false, true]) {
    const { questions } = exportGift(name, ['--seed', '1', ...(reverse ? ['--reverse'] : [])]);
    const shorts = questions.filter((q) => q.type === 'Short').length;
    const choices = questions.filter((q) => q.type === 'MC').length;
    const rights = questions.filter((q) => q.type === 'MC')
      .map((q) => q.choices.find((c) => c.isCorrect).text.text);
    assert.equal(shorts, reverse ? rights.filter(typedBack).length : words, name);
    assert.equal(choices, words, name);
    for (const q of questions.filter((q) => q.type === 'MC')) {
      assert.equal(q.choices.filter((c) => c.isCorrect).length, 1);
      assert.equal(new Set(q.choices.map((c) => c.text.text)).size, 4);
    }
  }
  ++starters;
}
assert.ok(starters > 0, 'the starter set has lists');
console.log(`GIFT: the fixture, ${scriptNames.length} lists in other alphabets and ${starters} starter lists read back.`);
