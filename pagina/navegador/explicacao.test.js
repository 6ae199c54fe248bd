// The scheme explained (src/explicacao.js) in headless Chromium, the page
// opened from disk: for every scheme at a few cases (CDS within and past its
// bound, an iterative scheme stopped at itmax, Pe < 0), the equation shown
// for the first, a middle and the last volume holds for the T shown to
// round-off, its numbers shown as the values they hold; the bound marked on
// the right side; a volume past the rows a large N returned runs the case
// for it; both languages; screenshots at 1366x768 and 390x844.
//
//   VELTRASOND_PAGINA=build-web/veltrasond.html VELTRASOND_CAPTURAS=build-web/capturas \
//   node --test navegador/explicacao.test.js

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { abre, espera, execucoes, desenhada, vistaEmCadaJanela, linhaVale, CAPTURAS, ESQUEMAS } from './abre.js';

/**
 * The equation shown for a scheme and volume: each number's value and text.
 * @param {import('puppeteer-core').Page} p
 */
async function escolhe(p, esquema, volume) {
  await desenhada(p, '#explicacao');
  await p.select('#explicacao-esquema', esquema);
  await p.$eval('#explicacao-volume', (e, v) => {
    /** @type {HTMLInputElement} */ (e).value = String(v);
    e.dispatchEvent(new Event('change'));
  }, volume);
  return p.$$eval('#explicacao-equacao [data-c]', (ns) => Object.fromEntries(ns.map((n) => [n.getAttribute('data-c'), [Number(n.getAttribute('data-valor')), n.textContent]])));
}

/**
 * The numbers of a row escolhe read, without their texts.
 * @param {Record<string, [number, string | null]>} v
 */
const valores = (v) => /** @type {any} */ (Object.fromEntries(Object.entries(v).map(([k, [x]]) => [k, x])));

test('every scheme\'s shown row holds for the shown T', async () => {
  const casos = [{ N: 10, Pe: 50 }, { N: 40, Pe: 10 }, { N: 30, Pe: 60, itmax: 3 }, { N: 12, Pe: -5 }];
  for (const c of casos) {
    const aberta = await abre(c);
    for (const esquema of ESQUEMAS) {
      for (const i of [1, Math.ceil(c.N / 2), c.N]) {
        const onde = `${esquema} N ${c.N} Pe ${c.Pe} volume ${i}`;
        const v = await escolhe(aberta.p, esquema, i);
        assert.deepEqual(Object.keys(v).sort(), ['TE', 'TP', 'TW', 'aE', 'aP', 'aW', 'b'], onde);
        const { aW, aE } = valores(v);
        linhaVale(valores(v), onde);
        // the text is the value to eight digits
        for (const [k, [x, texto]] of Object.entries(v)) {
          const lido = Number(texto.replace('·10^', 'e').replace(/−/g, '-'));
          assert.ok(Math.abs(lido - x) <= 5e-8 * Math.abs(x), `${onde} ${k}: ${texto} for ${x}`);
        }
        if (i === 1) assert.equal(aW, 0, onde);
        if (i === c.N) assert.equal(aE, 0, onde);
      }
    }
    assert.deepEqual(aberta.erros, []);
    await aberta.p.close();
  }
});

/**
 * The row shown: its numbers and the volume its heading names.
 * @param {import('puppeteer-core').Page} p
 */
const linhaMostrada = (p) => p.evaluate(() => ({
  titulo: document.querySelector('.explicacao-titulo-eq')?.textContent ?? '',
  v: Object.fromEntries([...document.querySelectorAll('#explicacao-equacao [data-c]')].map((n) => [n.getAttribute('data-c'), Number(n.getAttribute('data-valor'))])),
}));

/**
 * Where x is on the plot's canvas, in the page's pixels, halfway up.
 * @param {import('puppeteer-core').Page} p
 * @param {number} x
 */
const pixelDe = (p, x) => p.evaluate((x) => {
  const u = /** @type {any} */ (window).veltrasond.grafico.u;
  const r = u.over.getBoundingClientRect();
  return { px: r.left + u.valToPos(x, 'x'), py: r.top + r.height / 2, largura: r.width };
}, x);

test('a click on the plot picks the volume whose centre is nearest, marks it, and its row holds; a drag zooms and picks none', async () => {
  // [N, volumes clicked, the window]; past N = 1000 the click runs the case for the picked volume's rows
  // (from N = 100000 on, computed by a second worker beside the run); on a phone a tap
  const telefone = { width: 390, height: 844, hasTouch: true, isMobile: true };
  for (const [N, volumes, janela] of /** @type {const} */ ([[10, [1, 5, 10], undefined], [10, [3], telefone], [2000, [1, 1500, 2000], undefined], [100000, [70000], undefined]])) {
    const { p, erros } = await abre({ N, Pe: 50 }, janela);
    await p.select('#explicacao-esquema', 'CDS');
    await p.$eval('#grafico', (e) => e.scrollIntoView());
    for (const i of volumes) {
      const onde = `N ${N} volume ${i}`;
      const centro = (i - 0.5) / N;
      // T.dat's x column holds the centres to three digits: volume i's record at N = 10
      if (N === 10) assert.equal(await p.evaluate((i) => /** @type {any} */ (window).veltrasond.grafico.u.data[0][i], i), centro, onde);
      else if (N > 2000) {
        // a hundredth of a pixel wide: the plot zoomed to its neighbours (a drag does it at N = 2000)
        await p.evaluate((c, d) => /** @type {any} */ (window).veltrasond.grafico.u.setScale('x', { min: c - d, max: c + d }), centro, 20 / N);
      } else {
        // a volume is a fraction of a pixel wide: a drag across its neighbours zooms in first
        const antes = await p.$eval('#explicacao-volume', (e) => /** @type {HTMLInputElement} */ (e).value);
        // (at an end from inside the plot out past its edge, which the drag's range stops at)
        const [de, ate] = await Promise.all((i === 1 ? [20, -20] : [-20, 20]).map((d) => pixelDe(p, centro + d / N)));
        await p.mouse.move(de.px, de.py);
        await p.mouse.down();
        await p.mouse.move(ate.px, ate.py, { steps: 5 });
        await p.mouse.up();
        const { min, max } = await p.evaluate(() => /** @type {any} */ (window).veltrasond.grafico.u.scales.x);
        assert.ok(max - min < 50 / N, `${onde}: zoomed to ${min}..${max}`);
        assert.equal(await p.$eval('#explicacao-volume', (e) => /** @type {HTMLInputElement} */ (e).value), antes, `${onde}: the drag picked nothing`);
      }
      const n = await execucoes(p);
      const { px, py } = await pixelDe(p, centro);
      if (janela) await p.touchscreen.tap(px, py);
      else await p.mouse.click(px, py);
      assert.equal(await p.$eval('#explicacao-volume', (e) => /** @type {HTMLInputElement} */ (e).value), String(i), onde);
      if (N > 1000 && i !== 1) await espera(p, n);
      const marca = await p.$eval('#grafico .x-marcado', (e) => ({ oculta: /** @type {HTMLElement} */ (e).hidden, texto: e.textContent, x: e.getBoundingClientRect().left }));
      assert.deepEqual([marca.oculta, marca.texto], [false, `i = ${i}`], onde);
      assert.ok(Math.abs(marca.x + 1 - px) <= 1.5, `${onde}: the mark at ${marca.x}, the centre at ${px}`);
      await desenhada(p, '#explicacao');
      const { titulo, v } = await linhaMostrada(p);
      assert.match(titulo, new RegExp(`volume ${i} `), onde);
      linhaVale(v, onde);
      await p.$eval('#grafico', (e) => e.scrollIntoView());
      await p.evaluate(() => /** @type {any} */ (window).veltrasond.grafico.tudo());
    }
    mkdirSync(CAPTURAS, { recursive: true });
    await p.screenshot({ path: join(CAPTURAS, `volume-clicado-${N}-${janela?.width ?? 1366}.png`) });
    assert.deepEqual(erros, []);
    await p.close();
  }
});

test('the bound marked on the current mesh Peclet number, or none', async () => {
  // case: [scheme, its mark] (alfa = 0.25)
  const casos = [
    [{ N: 10, Pe: 50 }, [['CDS', 'false'], ['Alfa', 'false'], ['UDS', null], ['TVD', null], ['Quick', null]]],
    [{ N: 40, Pe: 10 }, [['CDS', 'true'], ['Alfa', 'true'], ['Exato', null]]],
    [{ N: 12, Pe: -5 }, [['UDS', 'true'], ['Alfa', 'true']]],
  ];
  for (const [c, marcas] of casos) {
    const { p, erros } = await abre(c);
    for (const [esquema, dentro] of marcas) {
      await escolhe(p, esquema, 1);
      const marca = await p.$eval('.explicacao-limite', (e) => /** @type {HTMLElement | null} */ (e.querySelector('[data-dentro]'))?.dataset.dentro ?? null);
      assert.equal(marca, dentro, `${esquema} N ${c.N} Pe ${c.Pe}`);
    }
    assert.deepEqual(erros, []);
    await p.close();
  }
});

test('past N = 1000 the picked volume\'s row comes with a new run', async () => {
  const { p, erros } = await abre({ N: 2000, Pe: 50 });
  const n = await execucoes(p);
  await p.select('#explicacao-esquema', 'Quick');
  await p.$eval('#explicacao-volume', (e) => {
    /** @type {HTMLInputElement} */ (e).value = '1500';
    e.dispatchEvent(new Event('change'));
  });
  await espera(p, n);
  const v = await escolhe(p, 'Quick', 1500);
  linhaVale(valores(v));
  assert.deepEqual(erros, []);
  await p.close();
});

test('a slider\'s run past N = 200 has no rows; they come with a run once the slider rests', async () => {
  const { p, erros } = await abre({ N: 500, Pe: 50 });
  const n = await execucoes(p);
  await p.$eval('#vivo-Pe', (e) => {
    const x = /** @type {HTMLInputElement} */ (e);
    x.value = String(Number(x.value) + 10);
    x.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await espera(p, n);
  assert.equal(await p.$eval('#explicacao', (e) => e.classList.contains('antiga')), true);
  await espera(p, n + 1);
  await p.waitForFunction(() => !document.querySelector('#explicacao')?.classList.contains('antiga'));
  const pe = await p.$eval('#campo-Pe', (e) => Number(/** @type {HTMLInputElement} */ (e).value));
  assert.notEqual(pe, 50);
  const v = await escolhe(p, 'TVD', 250);
  linhaVale(valores(v));
  assert.deepEqual(erros, []);
  await p.close();
});

test('the limiter diagram: the run\'s faces for TVD (inside the TVD region) and ADS, alfa for Alfa, none for the others', async () => {
  const { p, erros } = await abre({ N: 10, Pe: 50 });
  const pontos = () => p.$$eval('.explicacao-limitador circle', (cs) => cs.map((c) => [Number(c.getAttribute('data-r')), Number(c.getAttribute('data-psi')), Number(c.getAttribute('data-alfa'))]));
  await escolhe(p, 'TVD', 1);
  const tvd = await pontos();
  assert.equal(tvd.length, 10);
  // psi = 1 - 2w of a weight w = (1 - psi(r))/2: within round-off of the region
  for (const [r, psi] of tvd) assert.ok(psi >= -1e-15 && psi <= (r <= 0 ? 0 : Math.min(2 * r, 2)) + 1e-15, `r ${r} psi ${psi}`);
  await escolhe(p, 'ADS', 1);
  assert.equal((await pontos()).length, 10);
  await escolhe(p, 'Alfa', 1);
  assert.deepEqual((await pontos()).map((x) => x[2]), [0.25]);
  await escolhe(p, 'Quick', 1);
  assert.equal(await p.$('.explicacao-limitador svg'), null);
  await escolhe(p, 'TVD', 1);
  mkdirSync(CAPTURAS, { recursive: true });
  await (await p.$('.explicacao-limitador'))?.screenshot({ path: join(CAPTURAS, 'limitador-1366.png') });
  assert.deepEqual(erros, []);
  await p.close();
});

test('both languages and sizes (screenshots)', async () => {
  await vistaEmCadaJanela({ N: 10, Pe: 50 }, '#explicacao', 'explicacao', { pt: 'O esquema explicado', en: 'The scheme explained' }, (p) => escolhe(p, 'CDS', 4));
});
