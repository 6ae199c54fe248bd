// The run controller under node, with an executor whose runs end when the
// test says: one run at a time, the latest request superseding the ones
// waiting, each run shown whole before the next starts, cancel, a failed
// run, and what the controls show all along.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Controle } from '../src/controle.js';
import { Cancelada } from '../src/execucao.js';

/** An executor of runs the test ends: fim(k, r) or falha(k, e) for the k-th run asked. */
function executorDeTeste() {
  /** @type {{caso: string, aoPasso?: (l: string) => void, resolve: (r: any) => void, reject: (e: Error) => void}[]} */
  const runs = [];
  return {
    runs,
    /** @type {any} */
    executa(programa, arquivos, opcoes, aoPasso) {
      return new Promise((resolve, reject) => runs.push({ caso: opcoes.caso, aoPasso, resolve, reject }));
    },
    cancela() {
      for (const r of runs) r.reject(new Cancelada());
    },
    /** @param {number} k */
    fim(k, status = 0) { runs[k].resolve({ status, erro: '', comandos: [], arquivos: {} }); },
  };
}

/** A controller with its log: every state the controls were given and every run shown. */
function controlado() {
  const ex = executorDeTeste();
  /** @type {string[]} */
  const log = [];
  /** @type {import('../src/controle.js').Controle<string>} */
  const c = new Controle(ex, (e) => {
    log.push(`estado ${e.atual ?? '-'}${e.esperando ? ' +espera' : ''} ${e.passo?.[0] ?? ''}`);
  }, (p, d) => {
    log.push(`mostra ${p.caso} ${d.tipo}`);
  }, () => 0);
  /** @param {string} caso */
  const pede = (caso) => c.pede({ programa: 'veltrasond', arquivos: {}, opcoes: /** @type {any} */ ({ caso }), caso });
  return { ex, c, log, pede };
}

const tique = () => new Promise((r) => setTimeout(r, 0));

test('a request while a run goes waits; the latest supersedes those waiting; each run is shown before the next starts', async () => {
  const { ex, c, log, pede } = controlado();
  const a = pede('A');
  const b = pede('B');
  const d = pede('D');
  const e = pede('E');
  assert.deepEqual(await b, { tipo: 'superado' });
  assert.deepEqual(await d, { tipo: 'superado' });
  assert.equal(ex.runs.length, 1, 'one run at a time');
  ex.fim(0);
  assert.equal((await a).tipo, 'feito');
  await tique();
  assert.deepEqual(ex.runs.map((r) => r.caso), ['A', 'E']);
  ex.fim(1, 1);
  const fimE = await e;
  assert.equal(fimE.tipo, 'feito');
  assert.deepEqual(log, [
    'estado A passo.inicio',
    'estado A +espera passo.inicio',
    'estado A +espera passo.inicio',
    'estado A +espera passo.inicio',
    'mostra A feito',
    'estado E passo.inicio',
    'mostra E feito',
    'estado - passo.falhou',
  ]);
  assert.deepEqual(c.estado(), { atual: null, espera: null, esperando: false, progresso: 0, passo: ['passo.falhou', 1] });
});

test('cancel ends the run going and drops the one waiting; a run that fails is that run\'s error and the next goes on', async () => {
  const { ex, c, log, pede } = controlado();
  const a = pede('A');
  const b = pede('B');
  c.cancela();
  assert.deepEqual(await b, { tipo: 'cancelado' });
  assert.deepEqual(await a, { tipo: 'cancelado' });
  assert.deepEqual(c.estado().passo, ['passo.cancelado']);
  const f = pede('F');
  const g = pede('G');
  ex.runs[1].reject(new Error('run-time error: the run ended the browser\'s worker\n'));
  assert.deepEqual(await f, { tipo: 'falhou', erro: 'run-time error: the run ended the browser\'s worker\n' });
  await tique();
  ex.fim(2);
  assert.equal((await g).tipo, 'feito');
  assert.deepEqual(log.filter((l) => l.startsWith('mostra')), ['mostra A cancelado', 'mostra F falhou', 'mostra G feito']);
  assert.ok(log.includes('estado G passo.inicio'));
});

test('the steps follow the program\'s command lines, forward only', async () => {
  const { ex, c, pede } = controlado();
  const a = pede('A');
  /** @type {[string, number, string][]} */
  const casos = [
    ['notepad veltrasond.ent', 1, 'passo.leitura'],
    ['wgnuplot T.gnu', 2, 'passo.grafico'],
    ['notepad veltrasond.ent', 2, 'passo.grafico'],
    ['notepad teste1', 3, 'passo.listagem'],
  ];
  for (const [linha, progresso, passo] of casos) {
    ex.runs[0].aoPasso?.(linha);
    assert.deepEqual([c.estado().progresso, c.estado().passo?.[0]], [progresso, passo], linha);
  }
  ex.fim(0);
  await a;
  assert.equal(c.estado().progresso, 0);
  // a study says it is running, then that its table is written
  const estudo = c.pede({ programa: 'veltrasond-convergencia', arquivos: {}, opcoes: /** @type {any} */ ({ caso: 'E' }), caso: 'E' });
  assert.deepEqual(c.estado().passo, ['estudo.rodando']);
  ex.runs[1].aoPasso?.('wgnuplot convergencia.gnu');
  assert.deepEqual(c.estado().passo, ['estudo.grafico']);
  ex.fim(1);
  await estudo;
  // a slider's run asks the worker for no step: its status is its start, then its end
  const vivo = c.pede({ programa: 'veltrasond', arquivos: {}, opcoes: /** @type {any} */ ({ caso: 'V' }), caso: 'V', semPassos: true });
  assert.equal(ex.runs[2].aoPasso, undefined);
  assert.deepEqual(c.estado().passo, ['passo.inicio']);
  ex.fim(2);
  await vivo;
  assert.equal(c.estado().passo?.[0], 'passo.fim');
});
