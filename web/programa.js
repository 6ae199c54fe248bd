// A program of the web build run by node (emcc --post-js, after
// web/comum.js): once the module is ready, main gets the command line's
// arguments as the bytes they were, and its status is node's exit status.
//
// Names of files: the program hands emscripten each name in UTF-8
// (platform/web.cpp), so the JavaScript string holds its Latin-1
// characters one for one; node would write them to the system as UTF-8.
// Its fs functions are wrapped here so that every name goes to the system
// as those Latin-1 bytes, and names read from it come back the same way:
// the files on disk are those the Linux program makes.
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

(function () {
  var fs = require('fs');
  var bytes = function (p) {
    return typeof p === 'string' ? Buffer.from(p, 'latin1') : p;
  };
  // The functions emscripten's NODERAWFS calls with names: the first
  // argument, or the first two.
  ['openSync', 'statSync', 'lstatSync', 'mkdirSync', 'rmdirSync', 'unlinkSync', 'chmodSync',
   'chownSync', 'truncateSync', 'utimesSync', 'writeFileSync'].forEach(function (f) {
    var original = fs[f];
    fs[f] = function (p) {
      var args = Array.prototype.slice.call(arguments);
      args[0] = bytes(p);
      return original.apply(fs, args);
    };
  });
  ['renameSync', 'symlinkSync'].forEach(function (f) {
    var original = fs[f];
    fs[f] = function (a, b) {
      var args = Array.prototype.slice.call(arguments);
      args[0] = bytes(a);
      args[1] = bytes(b);
      return original.apply(fs, args);
    };
  });
  ['readdirSync', 'readlinkSync'].forEach(function (f) {
    var original = fs[f];
    fs[f] = function (p) {
      return original.call(fs, bytes(p), {encoding: 'latin1'});
    };
  });
})();
