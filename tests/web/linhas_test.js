// The rows of the schemes the page's module returns with a run
// (opcoes.linhas, web/README.md): for every scheme at a few cases, converged
// or not, each volume's row a_P T_P = a_W T_W + a_E T_E + b holds for the
// returned T to round-off, the T is the one T.dat holds (to its printed
// digits), one volume asked alone is that volume of the whole set, and a
// run that fails or is not asked for them returns none.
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
const ESQUEMAS = ['UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick'];

let modulo;
test.before(async () => {
  modulo = await VeltrasondModulo();
});

function executa(N, Pe, itmax, tol, linhas) {
  const ent = ['caso', N, Pe, 0.1, itmax, tol, 'titulo', ''].join('\r\n');
  return modulo.executa({'veltrasond.ent': new Uint8Array(Buffer.from(ent, 'latin1')), 'T.gnu': gnu},
                        {agora: '2026-01-01 12:00:00', linhas});
}

/** T.dat's columns 3..9 (the schemes) at the volumes, rows 2..N+1. */
function colunas(tdat) {
  const linhas = Buffer.from(tdat).toString('latin1').split('\r\n').filter((l) => l.length);
  return ESQUEMAS.map((_, k) => linhas.slice(1, -1).map((l) => Number(l.slice(10 * (k + 2), 10 * (k + 3)))));
}

const EPS = Number.EPSILON;

test('every row holds for the returned T, which is the run\'s', () => {
  // converged; CDS past its bound; itmax reached; a loose tol; Pe < 0
  const casos = [[10, 10, 100, 1e-10], [40, 50, 200, 1e-9], [40, 50, 3, 1e-12], [7, 20, 100, 1e-2],
                 [12, -5, 100, 1e-10]];
  for (const [N, Pe, itmax, tol] of casos) {
    const r = executa(N, Pe, itmax, tol, true);
    assert.strictEqual(r.status, 0, r.erro);
    assert.strictEqual(r.linhas.N, N);
    assert.strictEqual(r.linhas.primeiro, 1);
    assert.deepStrictEqual(r.linhas.esquemas.map((e) => e.nome), ESQUEMAS);
    const dat = colunas(r.arquivos['T.dat']);
    r.linhas.esquemas.forEach((e, k) => {
      const onde = `${e.nome} N ${N} Pe ${Pe} itmax ${itmax}`;
      assert.strictEqual(e.solucoes, k < 4 ? 1 : Math.min(e.iteracao, itmax), onde);
      assert.strictEqual(e.TW[0], 0, onde);
      assert.strictEqual(e.TE[N - 1], 1, onde);
      for (let i = 0; i < N; ++i) {
        const p = e.aP[i] * e.TP[i], w = e.aW[i] * e.TW[i], l = e.aE[i] * e.TE[i];
        const escala = Math.abs(p) + Math.abs(w) + Math.abs(l) + Math.abs(e.b[i]);
        assert.ok(Math.abs(p - w - l - e.b[i]) <= 16 * EPS * escala, `${onde} volume ${i + 1}`);
        if (i > 0) assert.strictEqual(e.TW[i], e.TP[i - 1], onde);
        if (i < N - 1) assert.strictEqual(e.TE[i], e.TP[i + 1], onde);
        assert.ok(Math.abs(e.TP[i] - dat[k][i]) <= 0.0051 * Math.abs(dat[k][i]) + 1e-300,
                  `${onde} volume ${i + 1}: ${e.TP[i]} against T.dat's ${dat[k][i]}`);
      }
    });
  }
});

test('the means are the listing\'s and the largest errors those of the returned T', () => {
  for (const [N, Pe] of [[10, 10], [40, 50], [12, -5]]) {
    const r = executa(N, Pe, 100, 1e-10, true);
    const listagem = Buffer.from(r.arquivos.caso).toString('latin1');
    const medias = [...listagem.matchAll(/^ +(\S+E[-+]\d\d) = (?:analítico|numérico - (\S+))\r$/gm)].map((m) => Number(m[1]));
    assert.strictEqual(medias.length, 8);
    const perto = (a, b) => Math.abs(a - b) <= 1e-15 * Math.abs(b) + 1e-300;
    assert.ok(perto(r.linhas.mediaAnalitica, medias[0]), `N ${N} Pe ${Pe} analytic mean`);
    r.linhas.esquemas.forEach((e, k) => {
      assert.ok(perto(e.media, medias[k + 1]), `${e.nome} N ${N} Pe ${Pe}: ${e.media} against ${medias[k + 1]}`);
      const erros = Array.from(e.TP, (t, i) => Math.abs(t - r.linhas.analitica[i]));
      const maior = Math.max(...erros);
      assert.strictEqual(e.maiorErro, maior, e.nome);
      assert.strictEqual(e.volumeDoMaiorErro, erros.indexOf(maior) + 1, e.nome);
    });
  }
});

test('TVD\'s faces lie on its limiter inside the TVD region; ADS gives one point a face', () => {
  for (const [N, Pe] of [[10, 50], [40, 10], [30, 200]]) {
    const l = executa(N, Pe, 100, 1e-10, true).linhas;
    for (const nome of ['TVD', 'ADS']) {
      assert.strictEqual(l['faces' + nome].r.length, N);
      assert.strictEqual(l['faces' + nome].psi.length, N);
    }
    const {r, psi} = l.facesTVD;
    for (let i = 0; i < N; ++i) {
      const teto = r[i] <= 0 ? 0 : Math.min(2 * r[i], 2);
      assert.ok(psi[i] >= 0 && psi[i] <= teto + 1e-15, `N ${N} Pe ${Pe} face ${i + 1}: r ${r[i]}, psi ${psi[i]}`);
      // on the limiter (Superbee) at the face's own ratio
      assert.ok(Math.abs(psi[i] - Math.max(0, Math.min(2 * r[i], 1), Math.min(r[i], 2))) <= 1e-15, `face ${i + 1} on the limiter`);
    }
  }
  assert.strictEqual(executa(30, 60, 100, 1e-10, 4).linhas.facesTVD.r.length, 0);
});

test('one volume alone is that volume of the whole set', () => {
  const todas = executa(30, 60, 100, 1e-10, true).linhas;
  for (const i of [1, 17, 30]) {
    const uma = executa(30, 60, 100, 1e-10, i).linhas;
    assert.strictEqual(uma.primeiro, i);
    assert.strictEqual(uma.analitica[0], todas.analitica[i - 1]);
    uma.esquemas.forEach((e, k) => {
      assert.strictEqual(e.maiorErro, todas.esquemas[k].maiorErro);
      for (const c of ['aW', 'aP', 'aE', 'b', 'TW', 'TP', 'TE']) {
        assert.strictEqual(e[c].length, 1);
        assert.strictEqual(e[c][0], todas.esquemas[k][c][i - 1], `${e.nome} ${c} volume ${i}`);
      }
    });
  }
});

test('the rows without the run are the run\'s, bit for bit; nothing is left behind', () => {
  for (const [N, Pe, itmax, volume] of [[30, 60, 100, 0], [30, 60, 100, 17], [12, 500, 3, 0], [2000, 5, 100, 1999]]) {
    const ent = new Uint8Array(Buffer.from(['caso', N, Pe, 0.1, itmax, 1e-10, 'titulo', ''].join('\r\n'), 'latin1'));
    const daExecucao = executa(N, Pe, itmax, 1e-10, volume === 0 ? true : volume).linhas;
    assert.deepStrictEqual(modulo.linhas({'veltrasond.ent': ent}, volume), daExecucao, `N = ${N}, Pe = ${Pe}, volume ${volume}`);
  }
  assert.deepStrictEqual(modulo.FS.readdir('/').filter((n) => n === 'execucao'), []);
  assert.match(modulo.linhas({'veltrasond.ent': new Uint8Array(Buffer.from('c\r\n10\r\n1\r\n0\r\n1\r\n1\r\n\'t\'\r\n', 'latin1'))}, 11).erro,
               /^run-time error: the rows of volume 11: the mesh has 10 volumes\n/);
  assert.match(modulo.linhas({'veltrasond.ent': new Uint8Array(Buffer.from('c\r\nN\r\n', 'latin1'))}, 0).erro, /^run-time error: /);
  for (const errado of [-1, 1.5, '3', null]) assert.throws(() => modulo.linhas({}, errado), TypeError, String(errado));
});

test('no rows unless asked for and after a good run; a volume past N is reported', () => {
  assert.strictEqual(executa(10, 10, 100, 1e-10).linhas, undefined);
  assert.strictEqual(executa(10, 10, 100, 1e-10, false).linhas, undefined);
  assert.strictEqual(executa(2, 10, 100, 1e-10, true).linhas, undefined);  // N below 3 fails
  assert.match(executa(10, 10, 100, 1e-10, 11).linhas.erro,
               /^run-time error: the rows of volume 11: the mesh has 10 volumes\n/);
  for (const errado of [0, -1, 1.5, '3', null])
    assert.throws(() => executa(10, 10, 100, 1e-10, errado), TypeError, String(errado));
});
