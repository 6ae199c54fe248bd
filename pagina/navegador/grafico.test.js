// The plot's one legend (src/grafico.js) in headless Chromium, the page
// opened from disk: each curve reached by Tab under its own name and
// switched off and on by Space; the values under the pointer are the
// records' of the point the pointer is nearest, none for a curve switched
// off; screenshots at 1366x768 (pt) and 390x844 (en).
//
//   VELTRASOND_PAGINA=build-web/veltrasond.html VELTRASOND_CAPTURAS=build-web/capturas \
//   node --test navegador/grafico.test.js

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { abre, CAPTURAS } from './abre.js';

const NOMES = ['Analítico', 'UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick'];

/**
 * Whether each curve is drawn.
 * @param {import('puppeteer-core').Page} p
 */
const mostradas = (p) => p.evaluate(() => /** @type {any} */ (window).veltrasond.grafico.u.series.slice(1).map((/** @type {any} */ s) => s.show));

test('each legend entry is reached by Tab under its curve\'s name and switched off and on by Space', async () => {
  // itmax = 3: the iterative schemes' entries carry their notes, as descriptions
  const { p, erros } = await abre({ N: 10, Pe: 50, itmax: 3 });
  await p.focus('#grafico .curvas input');
  for (const [k, nome] of NOMES.entries()) {
    const foco = await p.evaluateHandle(() => document.activeElement);
    const no = await p.accessibility.snapshot({ root: /** @type {any} */ (foco), interestingOnly: false });
    const nota = ['TVD', 'ADS', 'Quick'].includes(nome) ? /^⚠ não convergiu: 4 iterações/ : /^$/;
    assert.deepEqual([no?.role, no?.name, no?.checked], ['checkbox', nome, true], nome);
    assert.match(no?.description ?? '', nota, nome);
    await p.keyboard.press('Space');
    assert.deepEqual(await mostradas(p), NOMES.map((_, j) => j !== k), `${nome} off`);
    await p.keyboard.press('Space');
    assert.deepEqual(await mostradas(p), NOMES.map(() => true), `${nome} on`);
    await p.keyboard.press('Tab');
  }
  assert.deepEqual(erros, []);
  await p.close();
});

test('the legend shows x and each curve\'s T at the record nearest the pointer, nothing for a curve switched off', async () => {
  const { p, erros } = await abre({ N: 10, Pe: 50 });
  await p.$eval('#grafico', (e) => e.scrollIntoView());
  await (await p.$$('#grafico .curvas .curva input'))[2].click();
  assert.deepEqual(await mostradas(p), NOMES.map((_, j) => j !== 2));
  for (const i of [1, 4, 10]) {
    const { px, py, registro } = await p.evaluate((i) => {
      const u = /** @type {any} */ (window).veltrasond.grafico.u;
      const caixa = u.over.getBoundingClientRect();
      return { px: caixa.left + u.valToPos(u.data[0][i], 'x'), py: caixa.top + caixa.height / 2, registro: u.data.map((/** @type {number[]} */ c) => c[i]) };
    }, i);
    await p.mouse.move(px, py);
    const lidos = await p.$$eval('#grafico .curvas .valor', (els) => els.map((e) => e.textContent ?? ''));
    assert.equal(lidos[3], '', `record ${i}: CDS is switched off`);
    // four significant digits of the record's values
    for (const [k, texto] of lidos.entries()) {
      if (k === 3) continue;
      const v = registro[k];
      assert.ok(texto !== '' && Math.abs(Number(texto) - v) <= 5e-4 * Math.abs(v), `record ${i} column ${k}: ${texto} for ${v}`);
    }
  }
  assert.deepEqual(erros, []);
  await p.close();
});

test('the saved picture\'s legend holds each curve shown and none switched off, in rows at a phone\'s width', async () => {
  for (const janela of [{ width: 1366, height: 768 }, { width: 390, height: 844 }]) {
    const { p, erros } = await abre({ N: 10, Pe: 50, itmax: 3 }, janela);
    await (await p.$$('#grafico .curvas .curva input'))[2].click();
    // each scheme's colour found (to antialiasing) in the band under the plot's canvas
    const achadas = await p.evaluate(async () => {
      const g = /** @type {any} */ (window).veltrasond.grafico;
      const imagem = await createImageBitmap(await g.png());
      const c = document.createElement('canvas');
      c.width = imagem.width;
      c.height = imagem.height;
      const ctx = /** @type {CanvasRenderingContext2D} */ (c.getContext('2d'));
      ctx.drawImage(imagem, 0, 0);
      const topo = 36 * devicePixelRatio + g.u.ctx.canvas.height;
      const { data } = ctx.getImageData(0, topo, c.width, c.height - topo);
      return g.o.curvas.slice(1).map((/** @type {any} */ cv) => {
        const [r, gr, b] = [1, 3, 5].map((k) => parseInt(cv.cor.slice(k, k + 2), 16));
        for (let i = 0; i < data.length; i += 4) if (Math.abs(data[i] - r) + Math.abs(data[i + 1] - gr) + Math.abs(data[i + 2] - b) < 40) return true;
        return false;
      });
    });
    assert.deepEqual(achadas, [true, false, true, true, true, true, true], `${janela.width}: UDS, CDS (off), Exato, Alfa, TVD, ADS, Quick`);
    assert.deepEqual(erros, []);
    await p.close();
  }
});

test('the one legend at a desktop\'s and a phone\'s width (screenshots)', async () => {
  mkdirSync(CAPTURAS, { recursive: true });
  for (const [idioma, janela] of /** @type {const} */ ([['pt', { width: 1366, height: 768 }], ['en', { width: 390, height: 844 }]])) {
    const { p, erros } = await abre({ N: 10, Pe: 50, itmax: 3 }, janela);
    await p.click('#idioma-' + idioma);
    const largura = await p.$eval('#grafico .curvas', (e) => e.getBoundingClientRect().right);
    assert.ok(largura <= janela.width, `${largura} in ${janela.width}`);
    // the pointer on the plot, its values in the legend; a screen at a time (a scrolled box comes out blank in an element's picture)
    await p.$eval('#grafico', (e) => e.scrollIntoView());
    const caixa = await (await p.$('#grafico .u-over'))?.boundingBox();
    if (caixa) await p.mouse.move(caixa.x + caixa.width * 0.85, caixa.y + caixa.height / 2);
    await p.screenshot({ path: join(CAPTURAS, `legenda-${idioma}-${janela.width}.png`) });
    await p.mouse.move(0, 0);
    await p.$eval('#grafico .curvas', (e) => e.scrollIntoView({ block: 'end' }));
    await p.screenshot({ path: join(CAPTURAS, `legenda-${idioma}-${janela.width}-curvas.png`) });
    assert.deepEqual(erros, []);
    await p.close();
  }
});
