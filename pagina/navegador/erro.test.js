// The error beside the solution (src/erro.js) in headless Chromium: the
// exact scheme's error at round-off and marked the smallest, each scheme's
// curve with a point a volume (from T.dat past N = 1000, said so), a curve
// hidden and the log axis, the table following a slider's run; both
// languages; screenshots at 1366x768 and 390x844.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { abre, espera, execucoes, desenhada, vistaEmCadaJanela, ESQUEMAS } from './abre.js';

/** @param {import('puppeteer-core').Page} p */
const tabela = async (p) => (await desenhada(p, '#erro'), p.$$eval('#erro-tabela tbody tr[data-esquema]', (trs) => trs.map((tr) => ({
  esquema: /** @type {HTMLElement} */ (tr).dataset.esquema, maior: Number(/** @type {HTMLElement} */ (tr).dataset.maiorErro), melhor: tr.classList.contains('erro-melhor') }))));

/** @param {import('puppeteer-core').Page} p */
const curvas = async (p) => (await desenhada(p, '#erro'), p.$$eval('#erro-grafico polyline', (ls) => ls.map((l) => [l.getAttribute('data-esquema'), (l.getAttribute('points') ?? '').split(' ').length])));

test('the exact scheme\'s error is round-off and the smallest; a curve a scheme, a point a volume', async () => {
  for (const c of [{ N: 10, Pe: 10 }, { N: 40, Pe: 50 }, { N: 2000, Pe: 50 }]) {
    const { p, erros } = await abre(c);
    const t = await tabela(p);
    assert.deepEqual(t.map((x) => x.esquema), ESQUEMAS);
    const exato = /** @type {{maior: number, melhor: boolean}} */ (t.find((x) => x.esquema === 'Exato'));
    assert.ok(exato.maior < 1e-12 && exato.melhor, JSON.stringify(t));
    assert.deepEqual(await curvas(p), ESQUEMAS.map((e) => [e, c.N]));
    const nota = await p.$eval('.erro-nota', (e) => e.textContent);
    assert.equal((nota ?? '').trim() !== '', c.N > 1000, nota ?? '');
    // CDS hidden, then the log axis: six curves, the same points
    await p.click('.erro-legenda input[data-esquema="CDS"]');
    await p.click('#erro-log');
    assert.deepEqual(await curvas(p), ESQUEMAS.filter((e) => e !== 'CDS').map((e) => [e, c.N]));
    assert.deepEqual(erros, []);
    await p.close();
  }
});

test('a mesh finer than the plot is drawn through each stretch\'s extremes, not a point a volume', async () => {
  const { p, erros } = await abre({ N: 100000, Pe: 50 });
  // two stretches to a unit of the plot's 530 units of width, at most three points each
  for (const [esquema, pontos] of await curvas(p)) assert.ok(pontos >= 1000 && pontos <= 3180, `${esquema}: ${pontos} points`);
  assert.deepEqual(erros, []);
  await p.close();
});

test('a slider\'s run updates the table', async () => {
  const { p, erros } = await abre({ N: 10, Pe: 10 });
  const antes = await tabela(p);
  const n = await execucoes(p);
  await p.$eval('#vivo-Pe', (e) => {
    const x = /** @type {HTMLInputElement} */ (e);
    x.value = String(Number(x.value) + 20);
    x.dispatchEvent(new Event('input', { bubbles: true }));
    x.dispatchEvent(new Event('change', { bubbles: true }));
  });
  await espera(p, n);
  await p.waitForFunction((a) => document.querySelector('#erro-tabela tr[data-esquema="UDS"]')?.getAttribute('data-maior-erro') !== a, { timeout: 30000 }, String(antes[0].maior));
  const depois = await tabela(p);
  assert.notEqual(depois[0].maior, antes[0].maior);
  assert.deepEqual(erros, []);
  await p.close();
});

test('both languages and sizes (screenshots)', async () => {
  await vistaEmCadaJanela({ N: 20, Pe: 50 }, '#erro', 'erro', { pt: 'O erro de cada esquema', en: 'Each scheme\'s error' }, (p) => desenhada(p, '#erro'));
});
