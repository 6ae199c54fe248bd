// The extra schemes the page's module returns with a run (opcoes.extras,
// web/README.md): their solutions are the native program's (the largest
// error against the analytic solution as the native grid-convergence study
// prints it for the same case, to its sixteen digits, and its iteration
// ending), with every volume's rows asked for each one's rows hold for its
// T, the run's files are byte for byte those of a run without them, and a
// name that is not an extra scheme is refused with the report.
//
// VS_MODULO names build-web/web/veltrasond-web.js, VS_EXEMPLOS the folder
// of the example T.gnu (tests/web/CMakeLists.txt sets both).
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');

const VeltrasondModulo = require(process.env.VS_MODULO);
const gnu = new Uint8Array(fs.readFileSync(path.join(process.env.VS_EXEMPLOS, 'T.gnu')));

let modulo;
test.before(async () => {
  modulo = await VeltrasondModulo();
});

function executa(N, Pe, itmax, tol, opcoes) {
  const ent = ['caso', N, Pe, 0.25, itmax, tol, 'titulo', ''].join('\r\n');
  return modulo.executa({'veltrasond.ent': new Uint8Array(Buffer.from(ent, 'latin1')), 'T.gnu': gnu},
                        {agora: '2026-01-01 12:00:00', ...opcoes});
}

// [N, Pe, itmax, tol, scheme, the native study's L-inf (veltrasond-convergencia --n N
//  --esquemas ...), whether it met tol, its iteration]
const NATIVOS = [
  [10, 20, 100, '1.0d-10', 'hibrido', '4.978706640932907E-02', true, 0],
  [10, 20, 100, '1.0d-10', 'potencia', '3.383502373798752E-03', true, 0],
  [10, 20, 100, '1.0d-10', 'vanleer', '4.038251215749265E-02', true, null],
  [10, 20, 100, '1.0d-10', 'sweby:1.5', '4.430346199476041E-02', true, null],
  [10, 20, 100, '1.0d-10', 'superbee', '3.471817597559081E-01', false, 101],
  [12, -5, 100, '1.0d-10', 'vanleer', '1.220119688205129E-02', true, null],
  [12, -5, 100, '1.0d-10', 'minmod', '1.200204088488044E-02', true, null],
  [12, -5, 100, '1.0d-10', 'hibrido', '4.338002080640724E-03', true, 0],
  [12, -5, 100, '1.0d-10', 'smart', '1.035593968786158E-02', true, null],
  [40, 50, 3, '1.0d-12', 'koren', '2.912843949381005E-02', false, 4],
  [40, 50, 3, '1.0d-12', 'umist', '2.721676872280435E-02', false, 4],
];

test('the extra schemes\' solutions are the native study\'s', () => {
  const casos = new Map();
  for (const [N, Pe, itmax, tol, nome] of NATIVOS) {
    const k = [N, Pe, itmax, tol].join(' ');
    casos.set(k, [...(casos.get(k) ?? []), nome]);
  }
  const obtidos = new Map();
  for (const [k, nomes] of casos) {
    const [N, Pe, itmax, tol] = k.split(' ');
    const r = executa(N, Pe, itmax, tol, {linhas: true, extras: nomes});
    assert.strictEqual(r.status, 0, r.erro);
    assert.ok(Array.isArray(r.extras), JSON.stringify(r.extras));
    assert.deepStrictEqual(r.extras.map((e) => e.nome), nomes);
    for (const e of r.extras) obtidos.set(k + ' ' + e.nome, {e, analitica: r.linhas.analitica});
  }
  for (const [N, Pe, itmax, tol, nome, linf, convergiu, iteracao] of NATIVOS) {
    const onde = `${nome} N ${N} Pe ${Pe} itmax ${itmax}`;
    const {e, analitica} = obtidos.get([N, Pe, itmax, tol, nome].join(' '));
    assert.strictEqual(e.T.length, N, onde);
    const maior = Math.max(...Array.from(e.T, (t, i) => Math.abs(t - analitica[i])));
    assert.strictEqual(maior.toExponential(15).toUpperCase().replace(/E([-+])(\d)$/, 'E$10$2'), linf, onde);
    assert.strictEqual(e.convergiu, convergiu, onde);
    assert.strictEqual(e.iterativo, iteracao !== 0, onde);
    if (iteracao !== null) assert.strictEqual(e.iteracao, iteracao, onde);
  }
});

test('with the rows asked for, each extra scheme\'s rows hold for its T to round-off', () => {
  // [N, Pe, itmax, the schemes, their solves]
  const casos = [
    [10, 20, 100, ['hibrido', 'superbee'], [1, 100]],
    [12, -5, 100, ['potencia', 'vanleer', 'sweby:1.5'], [1, null, null]],
    [40, 50, 3, ['koren'], [3]],
    [9, -40, 0, ['mc'], [0]],
  ];
  for (const [N, Pe, itmax, nomes, solucoes] of casos) {
    const r = executa(N, Pe, itmax, '1.0d-10', {linhas: true, extras: nomes});
    assert.strictEqual(r.status, 0, r.erro);
    r.extras.forEach((e, k) => {
      const onde = `${e.nome} N ${N} Pe ${Pe} itmax ${itmax}`;
      if (solucoes[k] !== null) assert.strictEqual(e.solucoes, solucoes[k], onde);
      assert.strictEqual(e.aW[0], 0, onde);
      assert.strictEqual(e.aE[N - 1], 0, onde);
      if (e.solucoes === 0) return;  // no solve: T is the centres, which no row holds
      for (let i = 0; i < N; ++i) {
        const TW = i > 0 ? e.T[i - 1] : 0, TE = i < N - 1 ? e.T[i + 1] : 1;
        const p = e.aP[i] * e.T[i], w = e.aW[i] * TW, l = e.aE[i] * TE;
        const escala = Math.abs(p) + Math.abs(w) + Math.abs(l) + Math.abs(e.b[i]);
        assert.ok(Math.abs(p - w - l - e.b[i]) <= 16 * Number.EPSILON * escala, `${onde} volume ${i + 1}`);
      }
    });
  }
  assert.strictEqual(executa(10, 20, 100, '1.0d-10', {extras: ['hibrido']}).extras[0].aP, undefined);
});

test('the run\'s files are the same with and without the extra schemes', () => {
  for (const [N, Pe] of [[10, 20], [12, -5]]) {
    const sem = executa(N, Pe, 100, '1.0d-10', {});
    const com = executa(N, Pe, 100, '1.0d-10', {extras: ['hibrido', 'vanleer', 'sweby:2']});
    assert.strictEqual(sem.extras, undefined);
    assert.strictEqual(com.extras.length, 3);
    assert.deepStrictEqual(Object.keys(com.arquivos), Object.keys(sem.arquivos));
    for (const nome of Object.keys(sem.arquivos))
      assert.ok(Buffer.from(com.arquivos[nome]).equals(Buffer.from(sem.arquivos[nome])), `${nome} N ${N} Pe ${Pe}`);
  }
});

test('a name that is not an extra scheme is refused with the report; the run stands', () => {
  // [the names asked for, the report]
  const casos = [
    [['UDS'], 'run-time error: the extra schemes UDS: UDS is one of the program\'s seven\n'],
    [['vanleer', 'sweby:3'], 'run-time error: the extra schemes vanleer,sweby:3: sweby:B needs a number B from 1 to 2\n'],
    [['upwind'], 'run-time error: the extra schemes upwind: unknown scheme "upwind"\n'],
    [['mc', 'mc'], 'run-time error: the extra schemes mc,mc: mc given twice\n'],
  ];
  for (const [nomes, relato] of casos) {
    const r = executa(10, 20, 100, '1.0d-10', {extras: nomes});
    assert.strictEqual(r.status, 0, r.erro);
    assert.deepStrictEqual(r.extras, {erro: relato});
    assert.ok(r.arquivos['T.dat'].length > 0);
  }
  assert.throws(() => executa(10, 20, 100, '1.0d-10', {extras: 'vanleer'}), TypeError);
  assert.throws(() => executa(10, 20, 100, '1.0d-10', {extras: ['hibrido,vanleer']}), TypeError);
});
