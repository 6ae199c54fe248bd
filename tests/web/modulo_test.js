// The page's module (web/README.md) under node: every reference case of
// tests/cases, one after another in one instance of the module, byte for
// byte as the Linux harness holds the program to them (files, exit status,
// command lines, the report's start); then a failed run between two good
// ones, each good run identical to the first, and nothing left in the
// module's file system; and the studies' modules on their small cases.
//
// VS_MODULO names build-web/web/veltrasond-web.js (the studies' modules are
// beside it), VS_CASES_DIR tests/cases (tests/web/CMakeLists.txt sets both).
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');

process.env.TZ = 'UTC';
const VeltrasondModulo = require(process.env.VS_MODULO);
const casos = process.env.VS_CASES_DIR;

// Names are Latin-1 bytes: read as strings of one character per byte.
const latin1 = (p) => Buffer.from(p, 'latin1');

function le_pasta(pasta) {
  const r = {};
  for (const nome of fs.readdirSync(latin1(pasta), {encoding: 'latin1'}).sort()) {
    const p = pasta + '/' + nome;
    if (fs.statSync(latin1(p)).isDirectory()) r[nome + '/'] = null;
    else r[nome] = new Uint8Array(fs.readFileSync(latin1(p)));
  }
  return r;
}

// The words /bin/sh makes of a command line the program runs: blanks
// between words, single quotes (the program's only quoting).
function palavras(linha) {
  const r = [];
  let atual = null;
  for (let i = 0; i < linha.length; ++i) {
    const c = linha[i];
    if (c === ' ') {
      if (atual !== null) r.push(atual);
      atual = null;
    } else if (c === '\'') {
      const fim = linha.indexOf('\'', i + 1);
      atual = (atual ?? '') + linha.slice(i + 1, fim);
      i = fim;
    } else if (c === '\\') {
      atual = (atual ?? '') + linha[++i];
    } else {
      atual = (atual ?? '') + c;
    }
  }
  if (atual !== null) r.push(atual);
  return r;
}

function caso(nome) {
  const pasta = path.join(casos, nome);
  const json = JSON.parse(fs.readFileSync(path.join(pasta, 'case.json'), 'utf8'));
  const arquivos = le_pasta(path.join(pasta, 'before'));
  for (const d of json.dirs ?? []) arquivos[d + '/'] = null;
  const opcoes = {agora: json.now};
  if (json.arg !== undefined) opcoes.argumento = json.arg;
  return {nome, json, arquivos, opcoes, depois: le_pasta(path.join(pasta, 'after'))};
}

function confere(c, r) {
  assert.strictEqual(r.status, c.json.exit, c.nome + ': ' + r.erro);
  assert.deepStrictEqual(Object.keys(r.arquivos), Object.keys(c.depois).concat(
      (c.json.dirs ?? []).map((d) => d + '/')).sort(), c.nome);
  for (const [nome, bytes] of Object.entries(c.depois)) {
    // unsigned bytes: a page reads them as they are (Buffer.from would take
    // an Int8Array's -54 as 0xCA)
    assert.ok(r.arquivos[nome] instanceof Uint8Array, c.nome + ': ' + nome);
    assert.ok(Buffer.from(bytes).equals(Buffer.from(r.arquivos[nome])), c.nome + ': ' + nome);
  }
  assert.deepStrictEqual(r.comandos.map(palavras), c.json.commands.map((w) => w),
                         c.nome);
  if (c.json.exit === 0) assert.strictEqual(r.erro, '', c.nome);
  else assert.ok(r.erro.startsWith(c.json.stderr_starts_with ?? 'run-time error'), r.erro);
}

const todos = fs.readdirSync(casos).filter((n) => fs.existsSync(path.join(casos, n, 'case.json')))
                  .sort();

// Each run has a state of its own: a value given as null, a blank case name
// or a failed run never carries over to the next case.
test('every reference case, one after another in one instance', async () => {
  const modulo = await VeltrasondModulo();
  for (const nome of todos) {
    const c = caso(nome);
    confere(c, modulo.executa(c.arquivos, c.opcoes));
  }
  assert.deepStrictEqual(modulo.FS.readdir('/').sort(), ['.', '..', 'dev', 'home', 'proc', 'tmp']);
});

test('a failed run between two good ones leaves nothing behind', async () => {
  const modulo = await VeltrasondModulo();
  const bom = caso('900-exemplo'), pivo = caso('906-pivo-nulo'), falta = caso('032-missing_ent');
  const primeiro = modulo.executa(bom.arquivos, bom.opcoes);
  confere(bom, primeiro);
  confere(pivo, modulo.executa(pivo.arquivos, pivo.opcoes));
  confere(falta, modulo.executa(falta.arquivos, falta.opcoes));
  const segundo = modulo.executa(bom.arquivos, bom.opcoes);
  confere(bom, segundo);
  assert.deepStrictEqual(segundo, primeiro);
  assert.strictEqual(primeiro.titulo,
                     'VELTRASOND (Advec\xe7\xe3o-Difus\xe3o Unidimensional Permanente)');
});

// The run's folder is all the page gets back: a case name outside it ends
// the run with the report before anything is written, and nothing is left
// anywhere in the module's file system; a name in a subfolder is a file
// there.  Names of the files given that would leave the folder are refused
// before the run.
test('case names that leave the run\'s folder', async () => {
  const modulo = await VeltrasondModulo();
  const bom = caso('900-exemplo');
  const ent = (nome) => latin1(`'${nome}'\r\n10\r\n1.0\r\n0.25\r\n100\r\n1.0d-10\r\n'Caso'\r\n`);
  const raiz = modulo.FS.readdir('/').sort();
  for (const [nome, motivo] of [
    ['../x', 'a .. in the name would be written outside the run\'s folder'],
    ['/x', 'a name that begins with / would be written outside the run\'s folder'],
    ['a/../../y', 'a .. in the name would be written outside the run\'s folder'],
    ['.', 'the name . is the run\'s folder itself'],
  ]) {
    const arquivos = {'veltrasond.ent': new Uint8Array(ent(nome)), 'T.gnu': bom.arquivos['T.gnu'], 'a/': null};
    const r = modulo.executa(arquivos, bom.opcoes);
    assert.strictEqual(r.status, 1, nome);
    assert.strictEqual(r.erro, `run-time error: opening the results file ${nome}: ${motivo}\n`);
    assert.deepStrictEqual(Object.keys(r.arquivos), ['T.gnu', 'a/', 'veltrasond.ent'], nome);
    assert.deepStrictEqual(modulo.FS.readdir('/').sort(), raiz, nome);
  }
  const r = modulo.executa({'veltrasond.ent': new Uint8Array(ent('sub/res')), 'T.gnu': bom.arquivos['T.gnu'],
                            'sub/': null}, bom.opcoes);
  assert.strictEqual(r.status, 0, r.erro);
  assert.deepStrictEqual(Object.keys(r.arquivos), ['T.dat', 'T.gnu', 'sub/', 'sub/res', 'veltrasond.ent']);
  for (const nome of ['../x', '/x', 'a/../y', '.', '../']) {
    assert.throws(() => modulo.executa({...bom.arquivos, [nome]: nome.endsWith('/') ? null : new Uint8Array(1)}),
                  {name: 'TypeError', message: `arquivos["${nome}"]: a name outside the run's folder`});
  }
  assert.deepStrictEqual(modulo.FS.readdir('/').sort(), raiz);
});

// Files of more than 1 MiB are written in pieces, each growing the file's
// array, and their arrays serve the next run's files (web/modulo.js): a
// larger case, a smaller one in the larger one's arrays, the larger one
// again, each file's bytes those of the Linux program (their SHA-256), and
// the earlier runs' files unchanged by the later runs.
test('files written in pieces, larger and smaller cases in one instance', async () => {
  const modulo = await VeltrasondModulo();
  const gnu = new Uint8Array(fs.readFileSync(path.join(casos, '900-exemplo', 'before', 'T.gnu')));
  const sha = (b) => crypto.createHash('sha256').update(b).digest('hex');
  const esperado = {
    20000: {grande: '5c2265139cd8952e6ace11606db304490d3f205cfaa008fd350d52a9598e798e',
            'T.dat': 'cb5de3ab76eb763cb6f53c5a326f8777e6cac2d3501a13c73ade784d69cc0227'},
    12000: {grande: 'd0ad0fce713f473b2755c8e375973470c8d2c4699e2684c6aef789e49ca5a183',
            'T.dat': 'eeeb9aaf40e9387567ae2b2c873672e642707d77d0526ee65f129341003fdff2'},
  };
  const confere_grande = (n, r) => {
    for (const [nome, h] of Object.entries(esperado[n])) {
      assert.ok(r.arquivos[nome].length > 1024 * 1024, nome);
      assert.strictEqual(sha(r.arquivos[nome]), h, `N = ${n}: ${nome}`);
    }
  };
  const feitos = [];
  for (const n of [20000, 12000, 20000]) {
    const ent = latin1(`grande\r\n${n}\r\n50\r\n0.25\r\n1000\r\n1.0d-12\r\n'Malha grande'\r\n`);
    const r = modulo.executa({'veltrasond.ent': new Uint8Array(ent), 'T.gnu': gnu},
                             {agora: '2026-12-13 05:00:00'});
    assert.strictEqual(r.status, 0, r.erro);
    assert.deepStrictEqual(Object.keys(r.arquivos), ['T.dat', 'T.gnu', 'grande', 'veltrasond.ent']);
    feitos.push([n, r]);
    // What a run handed back is its own: later runs write elsewhere.
    for (const [m, antes] of feitos) confere_grande(m, antes);
  }
});

// The studies' modules, beside the program's: each study on its small case
// with its golden table and plotted values byte for byte, the one command
// its plot, and nothing else left in the folder.
for (const [estudo, argumentos] of [['convergencia', []], ['varredura', ['--pe', '5,-30,20,-50']]]) {
  test(`the ${estudo} study's module on its small case`, async () => {
    const arquivo = path.join(path.dirname(process.env.VS_MODULO), `veltrasond-${estudo}-web.js`);
    const modulo = await require(arquivo)();
    const pequeno = path.join(casos, '..', estudo, 'pequeno');
    const ent = new Uint8Array(fs.readFileSync(path.join(pequeno, 'veltrasond.ent')));
    const r = modulo.executa({'veltrasond.ent': ent}, {agora: '2026-12-12 21:05:03', argumentos});
    assert.strictEqual(r.status, 0, r.erro);
    assert.deepStrictEqual(Object.keys(r.arquivos),
                           [`${estudo}.dat`, `${estudo}.gnu`, `${estudo}.txt`, 'veltrasond.ent']);
    for (const f of [`${estudo}.dat`, `${estudo}.txt`]) {
      assert.ok(r.arquivos[f] instanceof Uint8Array, f);
      assert.ok(Buffer.from(r.arquivos[f]).equals(fs.readFileSync(path.join(pequeno, f))), f);
    }
    assert.deepStrictEqual(r.comandos, [`wgnuplot ${estudo}.gnu`]);
  });
}
