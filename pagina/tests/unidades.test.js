// The page's pure units under node: the input text's values and their
// replacement in place, a case in the address, download names, T.dat's
// fields and the markers' records, the sliders' scales, the schemes of a
// study's table and its command line.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { decompoe, substitui, paraBytes, paraTexto, numero, virgulaDecimal } from '../src/entrada.js';
import { deFragmento, paraFragmento, textoDoCaso } from '../src/endereco.js';
import { nomeParaBaixar } from '../src/nomes.js';
import { campo, tituloDoTgnu, registrosDesenhados, leTdat, naoConvergidos, analitica } from '../src/dados.js';
import { registroDoErro } from '../src/formulario.js';
import { peDaPosicao, posicaoDoPe, nDaPosicao, posicaoDoN, proximaPosicaoDoN } from '../src/vivo.js';
import { rotuloLog } from '../src/grafico.js';
import { esquemasDoCabecalho } from '../src/estudos.js';
import { opcaoEsquemas } from '../src/esquemas_extras.js';
import { psiDoLimitador } from '../src/explicacao_extras.js';
import { contaLinhas } from '../src/listagem.js';

const EXEMPLO = [
  'teste1            nome do caso',
  '10                número de volumes',
  '',
  '1.0               Peclet',
  '0.25,             alfa',
  '100/',
  '1.0d-10           tol',
  "'Caso de ''teste'''   título",
  '',
].join('\n');

test('the values are found as the program finds them: blank records skipped, quotes undone, a value ends at a blank, comma or slash', () => {
  const r = decompoe(EXEMPLO);
  assert.deepEqual(r.map((x) => [x.campo, x.linha, x.valor]), [
    ['caso', 0, 'teste1'], ['N', 1, '10'], ['Pe', 3, '1.0'], ['alfa', 4, '0.25'],
    ['itmax', 5, '100'], ['tol', 6, '1.0d-10'], ['titulo', 7, "Caso de 'teste'"],
  ]);
  assert.equal(decompoe('a\n\n  \n').length, 1);
  // a quote its record does not close: the program reads on into the next records
  assert.deepEqual(decompoe("'teste1 no\n10\n1.0\n").map((x) => [x.campo, x.valor, x.aberto]), [['caso', 'teste1 no', true]]);
});

test('a form edit replaces the value in its record and keeps the comment in its column', () => {
  const casos = [
    // [field, new value, the record after]
    ['N', '2000', '2000              número de volumes'],
    ['N', '5', '5                 número de volumes'],
    ['caso', 'meu caso', "'meu caso'        nome do caso"],
    ['caso', 'um_nome_bem_comprido_', 'um_nome_bem_comprido_ nome do caso'],
    ['titulo', "d'água", "'d''água'" + ' '.repeat(13) + 'título'],
    ['alfa', '-0.5', '-0.5,             alfa'],
  ];
  for (const [c, v, esperado] of casos) {
    const t = substitui(EXEMPLO, /** @type {any} */ (c), v);
    const r = decompoe(t).find((x) => x.campo === c);
    assert.equal(r?.valor, v, c);
    assert.equal(t.split('\n')[/** @type {number} */ (r?.linha)], esperado, c);
    // nothing else moves
    assert.equal(t.split('\n').length, EXEMPLO.split('\n').length);
  }
});

test('a value the text does not reach yet is added in its own record, the ones before it from the example', () => {
  const t = substitui('teste1\n10\n', 'alfa', '0.5');
  assert.deepEqual(decompoe(t).map((x) => x.valor), ['teste1', '10', '1.0', '0.5']);
  assert.equal(substitui('', 'caso', 'x'), 'x\r\n');
});

test('the text becomes Latin-1 with CR LF, and back; a character Latin-1 cannot hold is refused with its line', () => {
  const b = paraBytes('título\nx\n');
  assert.ok('bytes' in b);
  assert.deepEqual([...b.bytes], [0x74, 0xed, 0x74, 0x75, 0x6c, 0x6f, 13, 10, 0x78, 13, 10]);
  assert.equal(paraTexto(b.bytes), 'título\nx\n');
  assert.deepEqual(paraBytes('a\nb\n— c\n'), { linha: 3, caractere: '—' });
  assert.deepEqual(paraBytes('😀'), { linha: 1, caractere: '😀' });
});

test('numbers as the program writes them', () => {
  for (const [t, v] of [['1.0d-10', 1e-10], ['-2', -2], ['.5', 0.5], ['1E3', 1000], ['0,5', NaN], ['', NaN], ['1e', NaN]]) {
    assert.equal(numero(/** @type {string} */ (t)), v, String(t));
  }
});

test('a link holds the seven values and gives back the same case; an address without a valid case says why', () => {
  const v = { caso: 'a b', N: '40', Pe: '-12.5', alfa: '0', itmax: '1000', tol: '1e-12', titulo: "Pe < 0 & d'água" };
  const f = paraFragmento(v);
  assert.deepEqual(deFragmento(f), { valores: v });
  assert.deepEqual(deFragmento(new URL('file:///x.html' + f).hash), { valores: v });
  const comentarios = { caso: 'c', N: 'n', Pe: 'p', alfa: 'a', itmax: 'i', tol: 't', titulo: 'ti' };
  assert.deepEqual(decompoe(textoDoCaso(v, comentarios)).map((r) => r.valor), Object.values(v));
  assert.equal(deFragmento(''), null);
  const ruins = [
    ['#caso=x&N=10', 'endereco.falta'],
    ['#caso=x&N=10&Pe=1&alfa=0&itmax=1&tol=1&titulo=t&cmd=rm', 'endereco.desconhecido'],
    ['#caso=x&N=1.5&Pe=1&alfa=0&itmax=1&tol=1&titulo=t', 'endereco.inteiro'],
    ['#caso=x&N=10&Pe=0,5&alfa=0&itmax=1&tol=1&titulo=t', 'endereco.numero'],
    ['#caso=%20&N=10&Pe=1&alfa=0&itmax=1&tol=1&titulo=t', 'endereco.caso'],
    ['#caso=x&N=10&Pe=1&alfa=0&itmax=1&tol=1&titulo=%E2%82%AC', 'endereco.caracteres'],
    ['#caso=x&N=10&Pe=1&alfa=0&itmax=1&tol=1&titulo=%E0', 'endereco.codificacao'],
    ['#caso=123456789012345678901&N=10&Pe=1&alfa=0&itmax=1&tol=1&titulo=t', 'endereco.longo'],
    // case names outside the run's folder, as the program refuses them in the page
    ['#caso=..%2Fx&N=10&Pe=1&alfa=0&itmax=1&tol=1&titulo=t', 'endereco.pasta'],
    ['#caso=%2Fx&N=10&Pe=1&alfa=0&itmax=1&tol=1&titulo=t', 'endereco.pasta'],
    ['#caso=a%2F..%2F..%2Fy&N=10&Pe=1&alfa=0&itmax=1&tol=1&titulo=t', 'endereco.pasta'],
    ['#caso=.&N=10&Pe=1&alfa=0&itmax=1&tol=1&titulo=t', 'endereco.pasta'],
    ['#caso=%20..&N=10&Pe=1&alfa=0&itmax=1&tol=1&titulo=t', 'endereco.pasta'],
  ];
  for (const [f2, erro] of ruins) assert.equal(/** @type {any} */ (deFragmento(f2))?.erro, erro, f2);
  // a fragment too long for a case is refused by its length, quoting only its start
  assert.deepEqual(deFragmento('#caso=' + 'x'.repeat(3000)), { erro: 'endereco.grande', args: ['3005', '2048', 'caso=' + 'x'.repeat(35) + '…'] });
  assert.deepEqual(deFragmento('#' + 'y'.repeat(100) + '=1'), { erro: 'endereco.desconhecido', args: ['y'.repeat(40) + '…'] });
  for (const nome of ['sub/res', './x', 'a..b']) assert.ok('valores' in /** @type {object} */ (deFragmento(f.replace('caso=a%20b', 'caso=' + encodeURIComponent(nome)))), nome);
});

test('download names: only what a browser or a system refuses is replaced', () => {
  const casos = [['teste1', 'teste1'], ['saída.lis', 'saída.lis'], ['casos/a1', 'casos_a1'], ['a:b?c*', 'a_b_c_'],
    ['CON', '_CON'], ['lpt1.txt', '_lpt1.txt'], ['nome. ', 'nome'], ['..', 'arquivo'], ['.profile', '_profile'], ['', 'arquivo'], ['a"b<c>|d\\e', 'a_b_c__d_e']];
  for (const [n, e] of casos) assert.equal(nomeParaBaixar(n), e, n);
});

test('T.dat fields, the three-digit exponent among them, and the title of T.gnu', () => {
  for (const [t, v] of [['  5.00E-02', 0.05], [' -1.23E-01', -0.123], ['  1.50-120', 1.5e-120], [' -2.00+100', -2e100], ['  0.00E+00', 0]]) {
    assert.equal(campo(t), v, t);
  }
  // each field read at its places or (beyond the exact powers of ten, or in another form) by its text
  const campos = ['  0.00E+00', '  5.00E-02', ' -1.23E-01', '  1.50-120', ' -2.00+100', '  9.99E+22', '  1.00E+00', '  3.33E-01', ' -7.77E-07'];
  const outros = ['  9.69E-21', ' -9.99E+24', '  1.23E-25', '   0.5E+01', ' 1.2345E+0', '  9.96E-96', ' -0.01E+00', '  4.5D-003', '  6.66E-22'];
  const dat = Buffer.from('  0.00E+00'.repeat(9) + '\r\n' + campos.join('') + '\r\n' + outros.join('') + '\r\n' + '  1.00E+00'.repeat(9) + '\r\n', 'latin1');
  const cols = leTdat(new Uint8Array(dat));
  const numero = (/** @type {string} */ t) => Number(t.replace(/(\d)([+-])/, '$1e$2').replace('D', 'e'));
  assert.deepEqual(cols.map((c) => [...c]), campos.map((t, k) => [0, numero(t), numero(outros[k]), 1]));
  const gnu = (/** @type {string} */ l) => new Uint8Array(Buffer.from('plot x\r\n' + l + '\r\nreplot\r\n', 'latin1'));
  assert.equal(tituloDoTgnu(gnu("set title 'Caso de teste (8/8/2003)'" + ' '.repeat(30))), 'Caso de teste (8/8/2003)');
  assert.equal(tituloDoTgnu(gnu("set title 'd''água (1/1/2020)'")), "d'água (1/1/2020)");
  // a title given as a null value: its zero bytes shown blank
  assert.equal(tituloDoTgnu(gnu("set title '" + '\0'.repeat(50) + "'")), '');
  assert.equal(tituloDoTgnu(gnu("set title '" + 'x'.repeat(50) + ' (12/12/2020')), 'x'.repeat(50) + ' (12/12/2020');
  assert.equal(tituloDoTgnu(gnu("set multiplot layout 2,1 title 'Caso pequeno (12/12/2026)'")), 'Caso pequeno (12/12/2026)');
});

test('markers at the records the plot script picks: all of few, else both ends whole and an odd step between', () => {
  assert.deepEqual(registrosDesenhados(0, 9, 200), [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]);
  const r = registrosDesenhados(0, 1_000_001, 200);
  assert.deepEqual(r.slice(0, 21), [...Array(20).keys(), 20]);
  assert.deepEqual(r.slice(-20), Array.from({ length: 20 }, (_, k) => 999_982 + k));
  const passos = new Set(r.slice(20, -21).map((v, k, a) => (k ? v - a[k - 1] : 0)).slice(1));
  assert.deepEqual([...passos], [5001]);
  assert.ok(r.every((v, k) => k === 0 || v > r[k - 1]));
});

test('the sliders: Pe logarithmic over both signs below the overflow limit, N from 3 to a million', () => {
  assert.equal(peDaPosicao(0), 0.001);
  assert.equal(peDaPosicao(100), 707.9);
  assert.equal(peDaPosicao(-100), -707.9);
  for (const p of [-100, -37, 1, 50, 100]) assert.equal(posicaoDoPe(peDaPosicao(p)), p);
  assert.equal(nDaPosicao(0), 3);
  assert.equal(nDaPosicao(1000), 1_000_000);
  for (const n of [3, 10, 1000, 100000]) assert.ok(Math.abs(nDaPosicao(posicaoDoN(n)) - n) / n < 0.02, String(n));
});

test('the record a report blames: the one it names, else Pe\'s for the derivation\'s faults', () => {
  const texto = 'teste1\n10\n\n0,5   Peclet\n0.25\n';
  const casos = [
    ['run-time error: reading N: veltrasond.ent, record 2: N = 2 is below 3\n', 2],
    ['run-time error: floating-point invalid operation while deriving the mesh data and the exact-scheme coefficients from veltrasond.ent: N = 10, Pe = 0\nhint: Pe in veltrasond.ent, record 4: write 0.5, not 0,5: a comma ends the value\n', 4],
    ['run-time error: floating-point invalid operation while deriving the mesh data and the exact-scheme coefficients from veltrasond.ent: N = 10, Pe = 0\n', 4],
    ['run-time error: floating-point overflow while computing the analytic solution: exp(Pe) - 1 from veltrasond.ent: N = 10, Pe = 800\n', 4],
    ['run-time error: reading T.gnu: end of file\n', null],
    // the text ended before tol: no record of the text is to blame
    ['run-time error: reading tol: veltrasond.ent, record 5: end of file\nhint: values read so far: itmax = 100 (record 4)\n', null],
    ['run-time error: floating-point invalid operation in the solver during the UDS scheme\nhint: the mesh Peclet number Pe/N = -3 is too large\n', null],
  ];
  for (const [erro, registro] of casos) assert.equal(registroDoErro(/** @type {string} */ (erro), texto), registro, String(erro));
});

test('a log axis\'s labels: plain from 0.001 to below 10000 and never grouped (1,000 reads as one in Portuguese), else with an exponent, never a bare 0', () => {
  const tabela = [[1e-15, '1e-15'], [2.5e-8, '2.5e-8'], [1e-4, '1e-4'], [0.001, '0.001'], [0.1, '0.1'],
    [1, '1'], [1000, '1000'], [5000, '5000'], [1e4, '1e4'], [1e300, '1e300']];
  assert.deepEqual(tabela.map(([v]) => rotuloLog(/** @type {number} */ (v))), tabela.map(([, r]) => r));
});

test('a decimal comma after a value, in the program\'s own sentence', () => {
  const casos = [
    ['0,5               alfa', 'write 0.5, not 0,5: a comma ends the value'],
    ['1,0d-3', 'write 1.0d-3, not 1,0d-3: a comma ends the value'],
    ['0.0,5', 'a comma ends the value, so 0.0,5 is read as 0.0: write the number with a decimal point and no comma'],
    ['0.25,             alfa', ''],
    ['0.25, 3', ''],
    ["'0,5'", ''],
  ];
  for (const [registro, frase] of casos) {
    const [r] = decompoe(registro);
    assert.equal(virgulaDecimal(registro, r), frase, registro);
  }
});

test('the schemes that stopped at itmax, from the listing\'s iteration lines', () => {
  const listagem = (/** @type {number[]} */ it) => Uint8Array.from([...['TVD', 'ADS', 'Quick'].map((e, k) =>
    `     Número de iterações para o ${e} = ${String(it[k]).padStart(6)}\r\n     Variação final em T(N) entre iterações sucessivas =   ${k}.31E-01\r\n`).join('')], (c) => c.charCodeAt(0));
  assert.deepEqual(naoConvergidos(listagem([101, 39, 26]), 100), [{ esquema: 'TVD', iteracoes: 101, variacao: '0.31E-01' }]);
  assert.deepEqual(naoConvergidos(listagem([100, 39, 26]), 100), []);
  assert.deepEqual(naoConvergidos(listagem([1, 1, 1]), 0).map((x) => x.esquema), ['TVD', 'ADS', 'Quick']);
});

test('N\'s key steps: each press the next whole N the slider gives', () => {
  /** @param {number} n @param {number} d @param {number} k */
  const passos = (n, d, k) => { let p = posicaoDoN(n); const r = []; for (let i = 0; i < k; i++) { p = proximaPosicaoDoN(p, d); r.push(nDaPosicao(p)); } return r; };
  assert.deepEqual(passos(10, 1, 3), [11, 12, 13]);
  assert.deepEqual(passos(12, -1, 2), [11, 10]);
  assert.deepEqual(passos(3, -1, 1), [3]);
  assert.equal(passos(1_000_000, 1, 1)[0], 1_000_000);
});

test('the analytic solution from its formula, at every Pe the program takes', () => {
  const casos = [[1, 0.5, 0.3775406687981454], [1, 0, 0], [1, 1, 1], [-30, 0.5, -Math.expm1(-15) / -Math.expm1(-30)], [700, 0.999, Math.exp(-0.7)], [-700, 0.001, 1 - Math.exp(-0.7)], [1e-3, 0.5, Math.expm1(5e-4) / Math.expm1(1e-3)]];
  for (const [pe, x, t] of casos) assert.ok(Math.abs(analitica(pe, x) - t) < 1e-12 * Math.max(1, Math.abs(t)) + 1e-15, `Pe = ${pe}, x = ${x}: ${analitica(pe, x)}`);
});

test('a study\'s schemes: named by its table\'s first comment line, asked for by --esquemas unless the seven', () => {
  const latin1 = (/** @type {string} */ s) => new Uint8Array(Buffer.from(s, 'latin1'));
  // [the .dat's first lines, its schemes]
  const tabelas = [
    ['#          N   L-inf do erro: UDS, hibrido, sweby:1.5\r\n          10   1.0E-02   2.0E-02   3.0E-02\r\n', ['UDS', 'hibrido', 'sweby:1.5']],
    ['#   Pe   Pe/N   L-inf do erro (2), excesso (2) e mudan\xe7as de sinal (2) de Quick, vanleer\r\n', ['Quick', 'vanleer']],
    ['#          N   L-inf do erro: UDS, CDS, Exato, Alfa, TVD, ADS, Quick\r\n', ['UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick']],
    ['          10   1.0E-02\r\n', ['UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick']],
  ];
  for (const [dat, esquemas] of tabelas) assert.deepEqual(esquemasDoCabecalho(latin1(dat)), esquemas, dat);
  // [the schemes checked, the study's option]
  const opcoes = [
    [['UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick'], []],
    [['UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS'], ['--esquemas', 'UDS,CDS,Exato,Alfa,TVD,ADS']],
    [['Quick', 'sweby:1.5'], ['--esquemas', 'Quick,sweby:1.5']],
    [[], ['--esquemas', '']],
  ];
  for (const [nomes, opcao] of opcoes) assert.deepEqual(opcaoEsquemas(nomes), opcao, nomes.join(','));
});

test('the limiter diagram\'s curves: each limiter\'s psi as the program\'s limiters give it, none for hybrid and power law', () => {
  // [limiter, β, r, psi]: the program's own examples, psi(1) = 1, 0 for r <= 0, SMART's 4 far out
  const casos = [
    ['minmod', 0, 0.5, 0.5], ['superbee', 0, 0.5, 1], ['vanleer', 0, 3, 1.5], ['sweby', 1.5, 0.5, 0.75],
    ['vanalbada', 0, 1, 1], ['mc', 0, 1, 1], ['koren', 0, 1, 1], ['umist', 0, 1, 1], ['ospre', 0, 1, 1],
    ['smart', 0, 1, 1], ['smart', 0, 1e6, 4], ['mc', 0, 5, 2], ['koren', 0, 0.25, 0.5], ['umist', 0, 3, 1.5],
    ['vanalbada', 0, -0.5, 0], ['ospre', 0, -0.5, 0], ['vanleer', 0, -2, 0], ['sweby', 2, 3, 2],
  ];
  for (const [nome, beta, r, psi] of casos) assert.equal(/** @type {(r: number) => number} */ (psiDoLimitador(String(nome), Number(beta)))(Number(r)), psi, `${nome} ${beta} ${r}`);
  assert.equal(psiDoLimitador('hibrido', 1.5), null);
  assert.equal(psiDoLimitador('potencia', 1.5), null);
});

test('a long listing\'s line feeds, counted four bytes at a time: from any offset, in any byte of a word, and not the bytes next to 10', () => {
  const b = new Uint8Array(64).fill(65);
  for (const i of [0, 5, 6, 7, 8, 13, 31, 63]) b[i] = 10;
  // 10 with its high bit, its neighbours, a zero byte
  for (const [i, x] of [[1, 0x8a], [9, 0x8a], [17, 0x8a], [2, 11], [3, 9], [4, 0], [18, 0x0b]]) b[i] = x;
  const umAUm = (/** @type {Uint8Array} */ v, /** @type {number} */ de, /** @type {number} */ ate) => v.subarray(de, ate).filter((x) => x === 10).length;
  for (const desvio of [0, 1, 3]) {
    const v = b.subarray(desvio);
    for (let de = 0; de < 9; de++) {
      for (let ate = de; ate <= v.length; ate++) assert.equal(contaLinhas(v, de, ate), umAUm(v, de, ate), `from ${desvio + de} to ${desvio + ate}`);
    }
  }
});
