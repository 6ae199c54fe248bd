// The large-case benchmark: the built page in headless Chromium, opened from
// disk; the case at N = 10^6 run from the Run button several times, each
// run's time from the click to the plot and listing drawn, and to the next
// frame, when the browser shows them (window.veltrasond.medidas).
//
//   node bench/grande.mjs [--pagina ../build-web/veltrasond.html] [--vezes 3] [--n 1000000]

import { parseArgs } from 'node:util';
import { abrePagina } from './pagina.mjs';

const { values: a } = parseArgs({
  options: {
    pagina: { type: 'string', default: '../build-web/veltrasond.html' },
    vezes: { type: 'string', default: '3' },
    n: { type: 'string', default: '1000000' },
  },
});

const { navegador, p } = await abrePagina(a.pagina);
await p.focus('#campo-N');
await p.keyboard.down('Control');
await p.keyboard.press('a');
await p.keyboard.up('Control');
await p.keyboard.type(a.n);
/** @type {number[]} */
const tempos = [];
/** @type {number[]} */
const quadros = [];
for (let k = 0; k < Number(a.vezes); k++) {
  // the page at rest before the click (the typed field runs its case too)
  await p.waitForFunction(() => /** @type {any} */ (window).veltrasond.emRepouso(), { timeout: 120000 });
  const e = await p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas.execucoes);
  await p.click('#executar');
  await p.waitForFunction((e) => /** @type {any} */ (window).veltrasond.medidas.execucoes > e, { timeout: 120000 }, e);
  // the next frame's figure is set a frame later
  await p.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const m = await p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas);
  tempos.push(m.execucao);
  quadros.push(m.execucaoQuadro);
}
const ms = (/** @type {number[]} */ v) => v.map((t) => t.toFixed(0) + ' ms').join(', ');
console.log(`N = ${a.n}, click to plot drawn: ${ms(tempos)}; to the next frame: ${ms(quadros)}`);
await navegador.close();
