// The extra schemes in the page, in headless Chromium: the studies run on
// the schemes chosen in their tabs (their .dat's columns those, a sweby β
// out of range refused with the study's own message), the main plot's
// extra curves switched on and off, and the extra schemes in the scheme
// explained (their rows holding for their T, their condition, their
// limiter's curve on the diagram).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { abre, espera, execucoes, desenhada, linhaVale, CAPTURAS } from './abre.js';

/**
 * Keeps the page's downloads in a folder of their own.
 * @param {import('puppeteer-core').Page} p
 */
async function guardaDownloads(p) {
  const pasta = mkdtempSync(join(tmpdir(), 'veltrasond-esquemas-'));
  const cdp = await p.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: pasta });
  return pasta;
}

/**
 * Checks exactly the schemes 'nomes' in a study's tab (sweby's β typed).
 * @param {import('puppeteer-core').Page} p
 * @param {string} estudo
 * @param {string[]} nomes
 */
async function escolhe(p, estudo, nomes) {
  await p.$eval(`#${estudo}-esquemas`, (alvo, nomes) => {
    for (const c of alvo.querySelectorAll('input[type=checkbox]')) {
      const caixa = /** @type {HTMLInputElement} */ (c);
      caixa.checked = nomes.some((n) => n === caixa.value || n.startsWith(caixa.value + ':'));
    }
    const sweby = nomes.find((n) => n.startsWith('sweby:'));
    if (sweby) /** @type {HTMLInputElement} */ (alvo.querySelector('input[type=text]')).value = sweby.slice(6);
  }, nomes);
}

test('each study runs on the schemes chosen in its tab; a sweby β out of range is refused with the study\'s message', async () => {
  const aberta = await abre({ N: 10, Pe: 20 });
  const { p } = aberta;
  const pasta = await guardaDownloads(p);
  try {
    // [study, the schemes checked (in the box's order), the .dat's header's end, its columns, plots]
    const casos = /** @type {const} */ ([
      ['convergencia', ['UDS', 'hibrido', 'sweby:1.5'], 'L-inf do erro: UDS, hibrido, sweby:1.5', 1 + 3, ['convergencia-grafico']],
      ['varredura', ['Quick', 'potencia', 'vanleer'], 'de Quick, potencia, vanleer', 2 + 3 * 3, ['varredura-grafico-erro', 'varredura-grafico-ultrapassagem']],
    ]);
    for (const [estudo, nomes, cabecalho, ncolunas, graficos] of casos) {
      await p.click('#aba-' + estudo);
      if (estudo === 'convergencia') await p.select('#convergencia-malhas', '3');
      await escolhe(p, estudo, [...nomes]);
      await p.click(`#${estudo}-executar`);
      const botao = `#${estudo}-arquivos button.baixar[data-arquivo="${estudo}.dat"]`;
      await p.waitForSelector(botao, { timeout: 120000 });
      await p.click(botao);
      const arquivo = join(pasta, estudo + '.dat');
      for (let k = 0; k < 100 && !existsSync(arquivo); k++) await new Promise((r) => setTimeout(r, 100));
      const linhas = readFileSync(arquivo, 'latin1').split('\n').filter((l) => l.trim() !== '');
      assert.ok(linhas[0].trimEnd().endsWith(cabecalho), `${estudo}: ${linhas[0]}`);
      for (const l of linhas.slice(1)) assert.equal(l.trim().split(/\s+/).length, ncolunas, `${estudo}: ${l}`);
      for (const g of graficos) {
        const curvas = await p.$$eval(`#${g} .curvas .nome`, (els) => els.slice(1).map((e) => e.textContent));
        assert.deepEqual(curvas.slice(0, nomes.length), nomes, g);
      }
      await p.$eval('#painel-' + estudo, (e) => e.scrollIntoView());
      await p.screenshot({ path: join(CAPTURAS, `esquemas-${estudo}.png`) });
    }
    await p.click('#aba-convergencia');
    await escolhe(p, 'convergencia', ['UDS', 'sweby:3']);
    await p.click('#convergencia-executar');
    await p.waitForFunction(() => !(/** @type {HTMLElement} */ (document.getElementById('convergencia-erro'))).hidden, { timeout: 120000 });
    const erro = await p.$eval('#convergencia-erro', (e) => e.textContent ?? '');
    assert.ok(erro.startsWith('veltrasond-convergencia: --esquemas UDS,sweby:3: sweby:B needs a number B from 1 to 2\n'), erro);
  } finally {
    rmSync(pasta, { recursive: true, force: true });
  }
  assert.deepEqual(aberta.erros, []);
  await p.close();
});

/**
 * The plot's canvas pixels within 24 of a colour ('#rrggbb') in each channel.
 * @param {import('puppeteer-core').Page} p
 * @param {string} cor
 */
function pixeisDaCor(p, cor) {
  return p.$eval('#grafico canvas', (c, cor) => {
    const alvo = [1, 3, 5].map((k) => parseInt(cor.slice(k, k + 2), 16));
    const d = /** @type {CanvasRenderingContext2D} */ (/** @type {HTMLCanvasElement} */ (c).getContext('2d')).getImageData(0, 0, /** @type {HTMLCanvasElement} */ (c).width, /** @type {HTMLCanvasElement} */ (c).height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i + 3] > 0 && alvo.every((v, j) => Math.abs(d[i + j] - v) <= 24)) n++;
    return n;
  }, cor);
}

/**
 * The run's files as the page offers them for download: name → bytes.
 * @param {import('puppeteer-core').Page} p
 * @param {string} pasta
 */
async function arquivosDaExecucao(p, pasta) {
  /** @type {Record<string, Buffer>} */
  const r = {};
  for (const nome of ['T.dat', 'T.gnu', 'ex']) {
    rmSync(join(pasta, nome), { force: true });
    await p.click(`#arquivos button.baixar[data-arquivo="${nome}"]`);
    for (let k = 0; k < 100 && !existsSync(join(pasta, nome)); k++) await new Promise((r) => setTimeout(r, 100));
    await new Promise((r) => setTimeout(r, 200));
    r[nome] = readFileSync(join(pasta, nome));
  }
  return r;
}

test('an extra scheme switched on draws its curve, a slider keeps it, off removes it; the run\'s files stay the same', async () => {
  const aberta = await abre({ N: 10, Pe: 20 });
  const { p } = aberta;
  const pasta = await guardaDownloads(p);
  const VANLEER = '#4363d8', HIBRIDO = '#6b4226';
  const repousa = () => p.waitForFunction(() => /** @type {any} */ (window).veltrasond.emRepouso());
  try {
    await p.evaluate(() => { /** @type {any} */ (window).veltrasond.agora = '2026-12-12 21:05:03'; });
    let n = await execucoes(p);
    await p.click('#executar');
    await espera(p, n);
    await repousa();
    assert.deepEqual(await p.$$eval('#extras input[type=checkbox]:checked', (els) => els.length), 0);
    const sem = await arquivosDaExecucao(p, pasta);
    assert.equal(await pixeisDaCor(p, VANLEER), 0);
    // [what is done, whether a run follows, [colour, drawn] after it]
    const passos = /** @type {const} */ ([
      ['vanleer on', true, [[VANLEER, true], [HIBRIDO, false]]],
      ['hibrido on', true, [[VANLEER, true], [HIBRIDO, true]]],
      ['Pe\'s slider moved', true, [[VANLEER, true], [HIBRIDO, true]]],
      ['vanleer off', false, [[VANLEER, false], [HIBRIDO, true]]],
    ]);
    for (const [passo, executa, cores] of passos) {
      n = await execucoes(p);
      if (passo === 'vanleer on' || passo === 'vanleer off') await p.click('#extra-vanleer');
      else if (passo === 'hibrido on') await p.click('#extra-hibrido');
      else {
        await p.focus('#vivo-Pe');
        await p.keyboard.press('ArrowRight');
      }
      if (executa) await espera(p, n);
      await repousa();
      await new Promise((r) => setTimeout(r, 100));
      for (const [cor, desenhada] of cores) assert.equal((await pixeisDaCor(p, cor)) > 50, desenhada, `${passo}: ${cor}`);
      if (passo === 'vanleer on') {
        await /** @type {import('puppeteer-core').ElementHandle} */ (await p.$('section.resultado')).screenshot({ path: join(CAPTURAS, 'esquemas-grafico.png') });
        assert.match(await p.$eval('#extras .nota', (e) => e.textContent ?? ''), /^vanleer: convergiu em \d+ iterações\.$/);
        const com = await arquivosDaExecucao(p, pasta);
        for (const nome of Object.keys(sem)) assert.ok(com[nome].equals(sem[nome]), nome);
      }
    }
    assert.deepEqual(await p.$$eval('#extras input[type=checkbox]:checked', (els) => els.map((e) => /** @type {HTMLInputElement} */ (e).value)), ['hibrido']);
  } finally {
    rmSync(pasta, { recursive: true, force: true });
  }
  assert.deepEqual(aberta.erros, []);
  await p.close();
});

test('the scheme explained shows an extra scheme: its rows hold for its T, its condition, its limiter on the diagram', async () => {
  // [case, [scheme, the condition's start in Portuguese, whether a limiter's curve is drawn]]
  const casos = /** @type {const} */ ([
    [{ N: 10, Pe: 20 }, [['hibrido', 'nenhuma: A(|P|) ≥ 0', false], ['vanleer', 'nenhuma em Pe/N: ψ fica na região TVD', true], ['smart', 'nenhuma garante: ψ sai da região TVD', true]]],
    [{ N: 12, Pe: -5 }, [['potencia', 'nenhuma: A(|P|) ≥ 0', false], ['sweby', 'nenhuma em Pe/N: ψ fica na região TVD', true]]],
    [{ N: 30, Pe: 60, itmax: 3 }, [['koren', 'nenhuma em Pe/N', true]]],
  ]);
  for (const [c, esquemas] of casos) {
    const aberta = await abre(c);
    const { p } = aberta;
    await p.click('#idioma-pt');
    for (const [esquema, condicao, curva] of esquemas) {
      await desenhada(p, '#explicacao');
      const n = await execucoes(p);
      await p.select('#explicacao-esquema', esquema);
      await espera(p, n);
      await p.waitForFunction(() => /** @type {any} */ (window).veltrasond.emRepouso());
      await desenhada(p, '#explicacao');
      for (const i of [1, Math.ceil(c.N / 2), c.N]) {
        const onde = `${esquema} N ${c.N} Pe ${c.Pe} volume ${i}`;
        await p.$eval('#explicacao-volume', (e, v) => {
          /** @type {HTMLInputElement} */ (e).value = String(v);
          e.dispatchEvent(new Event('change'));
        }, i);
        const v = await p.$$eval('#explicacao-equacao [data-c]', (ns) => Object.fromEntries(ns.map((n) => [n.getAttribute('data-c'), Number(n.getAttribute('data-valor'))])));
        assert.deepEqual(Object.keys(v).sort(), ['TE', 'TP', 'TW', 'aE', 'aP', 'aW', 'b'], onde);
        linhaVale(v, onde);
        if (i === 1) assert.deepEqual([v.aW, v.TW], [0, 0], onde);
        if (i === c.N) assert.deepEqual([v.aE, v.TE], [0, 1], onde);
      }
      const limite = await p.$eval('.explicacao-limite', (e) => e.textContent ?? '');
      assert.ok(limite.startsWith('Condição para solução limitada: ' + condicao), `${esquema}: ${limite}`);
      assert.equal(await p.$$eval('.explicacao-limitador .limitador-curva', (els) => els.length), curva ? 1 : 0, esquema);
      assert.match(await p.$eval('.explicacao-face-texto', (e) => e.textContent ?? ''), new RegExp(esquema === 'hibrido' ? 'Híbrido' : esquema === 'potencia' ? 'Lei de potência' : 'Limitador ' + esquema), esquema);
      if (esquema === 'vanleer' || esquema === 'hibrido') {
        await p.$eval('#explicacao', (e) => e.scrollIntoView());
        await p.screenshot({ path: join(CAPTURAS, `esquemas-explicacao-${esquema}.png`) });
      }
    }
    // in English
    await p.click('#idioma-en');
    await desenhada(p, '#explicacao');
    assert.match(await p.$eval('.explicacao-limite', (e) => e.textContent ?? ''), /^Condition for a bounded solution: none/);
    assert.deepEqual(aberta.erros, []);
    await p.close();
  }
});
