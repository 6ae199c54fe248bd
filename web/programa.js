// A program of the web build run by node (emcc --post-js, after
// web/comum.js): once the module is ready, main gets the command line's
// arguments as the bytes they were, and its status is node's exit status.
//
// node decodes its arguments as UTF-8, which would change a Latin-1 byte
// of an argument; /proc/self/cmdline holds them unchanged.  Without it the
// arguments are taken as node has them, encoded back as UTF-8.

/** The arguments after the script's path, as Latin-1 strings. */
function vs_argumentos() {
  var n = process.argv.length - 2;
  try {
    var partes = require('fs').readFileSync('/proc/self/cmdline').toString('latin1').split('\0');
    partes.pop();  // after the last NUL
    if (partes.length >= n) return partes.slice(partes.length - n);
  } catch (e) {
  }
  return process.argv.slice(2).map(function (a) {
    return Buffer.from(a, 'utf8').toString('latin1');
  });
}

Module['onRuntimeInitialized'] = function () {
  exit(vs_chama_main(vs_argumentos()));
};
