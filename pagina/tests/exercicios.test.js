// The exercises' checks under node: an answer against the program's value
// (right, wrong, at the tolerance), the quantities read from the programs'
// files and computed through a stand-in for the run interface, and an
// instructor's link checked field by field.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { confere, numeroDaResposta, calcula, deLink, paraLink, EMBUTIDOS, MAIOR_LINK, mediasDaListagem, limitesDaVarredura, ordensDaConvergencia } from '../src/exercicios.js';

const bytes = (/** @type {string} */ s) => Uint8Array.from(s, (c) => c.charCodeAt(0));

test('an answer is right within the tolerance, the tolerance itself included; else too high or too low', () => {
  /** @type {[string, number | string, number, string][]} */
  const casos = [
    ['25', 25, 0, 'certo'],
    ['24', 25, 0, 'baixo'],
    ['26', 25, 0, 'alto'],
    ['0.92', 0.87, 0.05, 'certo'],    // |0.92 - 0.87| is 0.05000000000000004 in doubles
    ['0.82', 0.87, 0.05, 'certo'],
    ['0.921', 0.87, 0.05, 'alto'],
    ['0,87', 0.87, 0, 'certo'],       // a decimal comma
    ['1,000.5', 0.87, 1, 'invalido'], // grouped digits are no answer
    ['8.7e-1', 0.87, 0, 'certo'],
    ['', 0.87, 0.05, 'invalido'],
    ['abc', 0.87, 0.05, 'invalido'],
    ['0.87', NaN, 0.05, 'sem-valor'],
    ['quick', 'Quick', 0, 'certo'],
    ['Alfa', 'Quick', 0, 'errado'],
    ['Simpson', 'Quick', 0, 'invalido'],
    ['Quick', '', 0, 'sem-valor'],
  ];
  for (const [r, v, tol, esperado] of casos) assert.equal(confere(r, v, tol), esperado, `${r} against ${v} ± ${tol}`);
  assert.equal(numeroDaResposta(' -1.5 '), -1.5);
});

const LISTAGEM_FIM = [
  '     Temperatura Média', '',
  '     2.000000000000000E-02 = analítico',
  '     5.214284839160874E-02 = numérico - UDS',
  '    -4.270908503124111E-02 = numérico - CDS',
  '     1.722222222212108E-02 = numérico - Alfa', ''].join('\r\n');

const VARREDURA_TXT = [
  '     Pe =   1.0000E+01     Pe/N =   1.0000E+00', '',
  'TVD        5.38E-02   0.00E+00       0         83',
  '     Pe =   1.2589E+01     Pe/N =   1.2589E+00', '',
  'TVD*       4.67E-02   0.00E+00       0        101',
  'ADS        5.53E-02   0.00E+00       0         20',
  '     Pe =   1.5849E+01     Pe/N =   1.5849E+00', '',
  'TVD*       3.14E-02   0.00E+00       0        101',
  'ADS*       6.25E-02   0.00E+00       0        101', ''].join('\r\n');

const CONVERGENCIA_DAT = [
  '#          N   L-inf do erro: UDS, CDS, Exato, Alfa, TVD, ADS, Quick',
  '          10   1.0E-01   4.0E-02   1E-17   1E-01   1E-01   1E-01   1E-01',
  '          20   5.0E-02   1.0E-02   1E-17   1E-01   1E-01   1E-01   ?', ''].join('\n');

test('the quantities are read from the programs\' own files', () => {
  assert.deepEqual(mediasDaListagem(bytes(LISTAGEM_FIM)), { UDS: 5.214284839160874e-2, CDS: -4.270908503124111e-2, Alfa: 1.722222222212108e-2 });
  assert.deepEqual(limitesDaVarredura(bytes(VARREDURA_TXT)), { TVD: 1.2589, ADS: 1.5849 });
  const o = ordensDaConvergencia(bytes(CONVERGENCIA_DAT));
  assert.equal(o.UDS, 1);
  assert.equal(o.CDS, 2);
  assert.ok(Number.isNaN(o.Quick)); // a failed solve has no order
});

/**
 * A stand-in for the run interface: the sweep's row at one Pe whose sign
 * changes of CDS stop at N = 25, and each run's command line recorded.
 * @param {string[][]} chamadas
 */
function rodaFalsa(chamadas) {
  return async (/** @type {string} */ programa, /** @type {Record<string, Uint8Array | null>} */ arquivos, /** @type {string[]} */ args) => {
    const ent = new TextDecoder('latin1').decode(/** @type {Uint8Array} */ (arquivos['veltrasond.ent']));
    const n = Number(ent.split('\r\n')[1]);
    chamadas.push([programa, ...args, 'N=' + n]);
    const erros = [0.11, 0.107, 0, 0.034, 0.054, 0.044, 0.027];
    const sinais = [0, n < 25 ? 10 : 0, 0, 0, 0, 0, 0];
    const linha = [50, 50 / n, ...erros, ...erros.map(() => 0), ...sinais].join(' ');
    return { status: 0, erro: '', arquivos: { 'varredura.dat': bytes('# Pe\n' + linha + '\n') } };
  };
}

test('the checked quantity comes from runs: the smallest N scanned upward, the best scheme with Exato aside', async () => {
  /** @type {string[][]} */
  const chamadas = [];
  const cds = /** @type {import('../src/exercicios.js').Exercicio} */ (EMBUTIDOS.find((e) => e.id === 'cds-oscila'));
  assert.equal(await calcula(cds, rodaFalsa(chamadas)), 25);
  assert.equal(chamadas.length, 23);
  assert.deepEqual(chamadas[0], ['veltrasond-varredura', '--pe', '50.0', 'N=3']);
  const melhor = /** @type {import('../src/exercicios.js').Exercicio} */ (EMBUTIDOS.find((e) => e.grandeza === 'melhor'));
  assert.equal(await calcula(melhor, rodaFalsa([])), 'Quick');
  // a failed run is an error with the program's report, never a value
  await assert.rejects(calcula(cds, async () => ({ status: 1, erro: 'run-time error: x\n', arquivos: {} })), /run-time error: x/);
});

const BOM = '#exercicio&caso=ex&N=10&Pe=50&alfa=0.25&itmax=100&tol=1.0d-10&titulo=T&pergunta=Qual%3F&grandeza=erro&esquema=CDS&tolerancia=0.01';

test('an instructor\'s link: every built-in goes through its own link unchanged; a bad field is refused with its reason', () => {
  for (const ex of EMBUTIDOS) {
    for (const lingua of /** @type {const} */ (['pt', 'en'])) {
      const r = deLink(paraLink(ex, lingua));
      assert.ok('exercicio' in r, ex.id + ': ' + JSON.stringify(r));
      assert.deepEqual({ ...r.exercicio, id: '' }, { ...ex, id: '', pergunta: ex.pergunta[lingua], dica: /** @type {any} */ (ex.dica)[lingua] });
    }
  }
  const hostil = deLink(BOM.replace('Qual%3F', encodeURIComponent('<img src=x onerror=alert(1)>')));
  assert.ok('exercicio' in hostil && hostil.exercicio.pergunta === '<img src=x onerror=alert(1)>');
  /** @type {[string, string, string[]][]} */
  const recusas = [
    [BOM + '&script=1', 'ex.link.desconhecido', ['script']],
    [BOM + '&esquema=UDS', 'ex.link.repetido', ['esquema']],
    [BOM.replace('&pergunta=Qual%3F', ''), 'ex.link.falta', ['pergunta']],
    [BOM.replace('Qual%3F', '%20'), 'ex.link.vazio', ['pergunta']],
    [BOM.replace('Qual%3F', '%E0%A4%A'), 'ex.link.codificacao', ['pergunta']],
    [BOM.replace('Qual%3F', 'a%0Db'), 'ex.link.controle', ['pergunta']],
    [BOM.replace('Qual%3F', 'x'.repeat(601)), 'ex.link.longo', ['pergunta', '600']],
    [BOM.replace('grandeza=erro', 'grandeza=eval'), 'ex.link.grandeza', ['eval', 'media, erro, menorN, ordem, limite, melhor']],
    [BOM.replace('esquema=CDS', 'esquema=LUDS'), 'ex.link.esquema', ['LUDS', 'UDS, CDS, Exato, Alfa, TVD, ADS, Quick']],
    [BOM.replace('grandeza=erro', 'grandeza=melhor'), 'ex.link.sobra', ['esquema', 'melhor']],
    [BOM.replace('tolerancia=0.01', 'tolerancia=-1'), 'ex.link.tolerancia', ['-1']],
    [BOM.replace('tolerancia=0.01', 'tolerancia=Infinity'), 'ex.link.tolerancia', ['Infinity']],
    [BOM + '&malhas=6', 'ex.link.sobra', ['malhas', 'erro']],
    [BOM.replace('grandeza=erro', 'grandeza=ordem') + '&malhas=9', 'ex.link.malhas', ['9']],
    [BOM.replace('N=10', 'N=dez'), 'ex.link.caso', ['endereco.inteiro', 'N', 'dez']],
    [BOM.replace('caso=ex', 'caso=..%2Fx'), 'ex.link.caso', ['endereco.pasta', '../x']],
    [BOM + '&dica=' + 'x'.repeat(MAIOR_LINK), 'ex.link.grande', [String(BOM.length + 6 + MAIOR_LINK - 1), String(MAIOR_LINK)]],
  ];
  for (const [link, erro, args] of recusas) assert.deepEqual(deLink(link), { erro, args }, link.slice(0, 120));
});
