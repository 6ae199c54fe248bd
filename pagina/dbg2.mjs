import puppeteer from 'puppeteer-core';
import { pathToFileURL } from 'node:url';
const b = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
const p = await b.newPage();
await p.setViewport({ width: 1366, height: 768 });
await p.evaluateOnNewDocument(() => {
  const W = window.Worker;
  window.marcas = [];
  window.Worker = class extends W {
    postMessage(m, t) { if (m.tipo === 'executa') window.marcas.push(['post', performance.now()]); super.postMessage(m, t); }
    set onmessage(f) { super.onmessage = (e) => { window.marcas.push([e.data.tipo + ' ' + (e.data.comando ?? ''), performance.now()]); const a = performance.now(); f(e); if (e.data.tipo === 'fim') window.marcas.push(['handled', performance.now()]); }; }
  };
});
await p.goto(pathToFileURL(process.argv[2] ?? '/tmp/pagina-dbg.html').href);
await p.waitForFunction(() => window.veltrasond?.medidas?.execucoes > 0);
await p.focus('#campo-N'); await p.keyboard.down('Control'); await p.keyboard.press('a'); await p.keyboard.up('Control'); await p.keyboard.type('1000000');
for (let k = 0; k < 2; k++) {
  await p.evaluate(() => { window.marcas = []; });
  const n = await p.evaluate(() => window.veltrasond.medidas.execucoes);
  const t0 = await p.evaluate(() => performance.now());
  await p.click('#executar');
  await p.waitForFunction((n) => window.veltrasond.medidas.execucoes > n, { timeout: 120000 }, n);
  await p.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const r = await p.evaluate(() => ({ m: window.marcas, e: window.veltrasond.medidas.execucao, now: performance.now() }));
  console.log('run', k, 'medidas.execucao', r.e.toFixed(0), 'to 2 frames later', (r.now - t0).toFixed(0));
  for (const [k2, t] of r.m) console.log('  ', k2, (t - t0).toFixed(0));
}
await b.close();
