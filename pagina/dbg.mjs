import puppeteer from 'puppeteer-core';
import { pathToFileURL } from 'node:url';
const b = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
const p = await b.newPage();
await p.setViewport({ width: 1366, height: 768 });
await p.goto(pathToFileURL('/tmp/pagina-dbg.html').href);
await p.waitForFunction(() => window.veltrasond?.medidas?.execucoes > 0);
const n = process.argv[2] ?? '10';
await p.focus('#campo-N'); await p.keyboard.down('Control'); await p.keyboard.press('a'); await p.keyboard.up('Control'); await p.keyboard.type(n);
await p.focus('#vivo-Pe');
const cdp = await p.createCDPSession();
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
await cdp.send('Profiler.start');
for (let k = 0; k < 30; k++) {
  const m = await p.evaluate(() => window.veltrasond.medidas.movimentos);
  await p.keyboard.press(k % 2 ? 'ArrowLeft' : 'ArrowRight');
  await p.waitForFunction((m) => window.veltrasond.medidas.movimentos > m, {}, m);
}
const { profile } = await cdp.send('Profiler.stop');
const self = new Map();
const dt = profile.timeDeltas; const byId = new Map(profile.nodes.map((x) => [x.id, x]));
const counts = new Map();
for (const s of profile.samples) counts.set(s, (counts.get(s) ?? 0) + 1);
let total = 0;
for (const [id, c] of counts) { const nd = byId.get(id); const k = nd.callFrame.functionName + ' ' + nd.callFrame.url.split('/').pop() + ':' + nd.callFrame.lineNumber; self.set(k, (self.get(k) ?? 0) + c); total += c; }
console.log('samples', total, 'interval us', (profile.endTime - profile.startTime) / total);
for (const [k, c] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 25)) console.log(c, k);
await b.close();
