// The slider-move benchmark: the built page in headless Chromium, opened
// from disk; at N = 10, 100 and 1000 the Pe slider moved by its arrow keys
// one move at a time, each move's time from the key's event to
// the plot redrawn and to the next frame (window.veltrasond.medidas), the
// median and the 95th percentile of each.  A taller window (--janela
// 1366x2400) has the views under the plot on screen, drawn at every move.
//
//   node bench/movimento.mjs [--pagina ../build-web/veltrasond.html] [--movimentos 60] [--janela 1366x768]

import { parseArgs } from 'node:util';
import { abrePagina } from './pagina.mjs';

const { values: a } = parseArgs({
  options: {
    pagina: { type: 'string', default: '../build-web/veltrasond.html' },
    movimentos: { type: 'string', default: '60' },
    janela: { type: 'string', default: '1366x768' },
  },
});
const movimentos = Number(a.movimentos);

const [width, height] = a.janela.split('x').map(Number);
const { navegador, p } = await abrePagina(a.pagina, { width, height });

/** @param {number[]} v @param {number} q */
const quantil = (v, q) => [...v].sort((x, y) => x - y)[Math.min(v.length - 1, Math.floor(q * v.length))];

for (const n of [10, 100, 1000]) {
  await p.focus('#campo-N');
  await p.keyboard.down('Control');
  await p.keyboard.press('a');
  await p.keyboard.up('Control');
  await p.keyboard.type(String(n));
  // the typed field's own run done
  await p.waitForFunction(() => /** @type {any} */ (window).veltrasond.emRepouso(), { timeout: 120000 });
  await p.focus('#vivo-Pe');
  /** @type {number[]} */
  const redesenho = [];
  /** @type {number[]} */
  const quadro = [];
  for (let k = 0; k < movimentos + 5; k++) {
    const m = await p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas.movimentos);
    await p.keyboard.press(k % 2 ? 'ArrowLeft' : 'ArrowRight');
    await p.waitForFunction((m) => /** @type {any} */ (window).veltrasond.medidas.movimentos > m, {}, m);
    // the next frame's figure is set a frame later
    await p.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const med = await p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas);
    if (k >= 5) { redesenho.push(med.movimento); quadro.push(med.movimentoQuadro); }
  }
  const f = (/** @type {number[]} */ v) => `median ${quantil(v, 0.5).toFixed(1)} ms, p95 ${quantil(v, 0.95).toFixed(1)} ms, max ${Math.max(...v).toFixed(1)} ms`;
  console.log(`${a.janela}, N = ${n}, ${movimentos} moves: key event to plot redrawn: ${f(redesenho)}; to the next frame: ${f(quadro)}`);
}
await navegador.close();
