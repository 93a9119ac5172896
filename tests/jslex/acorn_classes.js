// Prints one class letter per UTF-16 unit of a script, one line of letters per
// line of the script, derived from the tokens and comments a real parser
// (acorn) reads: K keyword, W window object, S string, template or regular
// expression, C comment, B bracket, . anything else.
//
//   node acorn_classes.js FILE
//
// Exits 3 when acorn cannot parse the file as a module or as a script.
'use strict';

const fs = require('fs');

function loadAcorn() {
  try {
    return require('acorn');
  } catch (error) {
    return require('/usr/share/nodejs/acorn');  // where Debian's node-acorn puts it
  }
}

const keywords = new Set(
  ('await break case catch class const continue debugger default delete do else enum export ' +
   'extends false finally for function if implements import in instanceof interface let new ' +
   'null package private protected public return static super switch this throw true try ' +
   'typeof var void while with yield').split(' '));
const windowObjects = new Set(
  ('anchor button checkbox date document frame form hidden history link location math ' +
   'navigator password radio reset select string submit window text textarea').split(' '));

function parse(acorn, text) {
  let lastError;
  for (const sourceType of ['module', 'script']) {
    const tokens = [];
    const comments = [];
    try {
      acorn.parse(text, {
        ecmaVersion: 'latest',
        sourceType,
        allowHashBang: true,
        allowReturnOutsideFunction: sourceType === 'script',
        allowAwaitOutsideFunction: true,
        locations: true,
        ranges: true,
        onToken: tokens,
        onComment: (block, commentText, start, end) => comments.push({start, end}),
      });
      return {tokens, comments};
    } catch (error) {
      lastError = error;
    }
  }
  throw lastError;
}

function classify(text, tokens, comments) {
  const letters = new Array(text.length).fill('.');
  const mark = (start, end, letter) => letters.fill(letter, start, end);
  const braces = [];  // 'substitution' or 'brace', innermost last
  let previous = null;
  for (const token of tokens) {
    const label = token.type.label;
    if (label === 'name' || token.type.keyword !== undefined) {
      const afterDot = previous !== null && (previous.type.label === '.' || previous.type.label === '?.');
      if (keywords.has(token.value) && !afterDot) mark(token.start, token.end, 'K');
      else if (windowObjects.has(token.value)) mark(token.start, token.end, 'W');
    } else if (label === '${') {
      braces.push('substitution');
      mark(token.start, token.end, 'S');
    } else if (label === '{') {
      braces.push('brace');
      mark(token.start, token.end, 'B');
    } else if (label === '}') {
      mark(token.start, token.end, braces.pop() === 'substitution' ? 'S' : 'B');
    } else if (['(', ')', '[', ']'].includes(label)) {
      mark(token.start, token.end, 'B');
    } else if (['string', 'template', 'invalidTemplate', '`', 'regexp'].includes(label)) {
      mark(token.start, token.end, 'S');
    }
    previous = token;
  }
  for (const comment of comments) mark(comment.start, comment.end, 'C');
  if (text.startsWith('#!') && !comments.some(c => c.start === 0)) {
    const end = text.search(/[\r\n\u2028\u2029]/);
    mark(0, end < 0 ? text.length : end, 'C');
  }
  return letters;
}

// The letters of each line, the line breaks (CR LF, LF or CR) left out.
function lines(text, letters) {
  const out = [];
  let start = 0;
  for (let i = 0; i <= text.length; ++i) {
    if (i < text.length && text[i] !== '\r' && text[i] !== '\n') continue;
    out.push(letters.slice(start, i).join(''));
    if (text[i] === '\r' && text[i + 1] === '\n') ++i;
    start = i + 1;
  }
  return out.join('\n') + '\n';
}

function main() {
  const file = process.argv[2];
  let text = fs.readFileSync(file, 'utf8');
  if (text.startsWith('\uFEFF')) text = text.slice(1);  // the editor drops the mark too
  let parsed;
  try {
    parsed = parse(loadAcorn(), text);
  } catch (error) {
    process.stderr.write(`acorn cannot parse ${file}: ${error.message}\n`);
    process.exit(3);
  }
  process.stdout.write(lines(text, classify(text, parsed.tokens, parsed.comments)));
}

main();
