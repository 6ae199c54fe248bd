// What the two ways of running the program in the web build share
// (emcc --post-js, before web/programa.js or web/modulo.js): calling main.
//
// The program's main is called directly rather than through emscripten's
// callMain, which would pass each argument as UTF-8: the program takes its
// argument's bytes as Latin-1, as the native program takes argv.

/** @param {string} s  characters 0..255, one byte each */
function vs_bytes_latin1(s) {
  var b = new Uint8Array(s.length);
  for (var i = 0; i < s.length; ++i) b[i] = s.charCodeAt(i) & 0xff;
  return b;
}

/** Calls the program's main with these arguments, given as Latin-1 strings. */
function vs_chama_main(argumentos) {
  var palavras = [thisProgram].concat(argumentos).map(vs_bytes_latin1);
  var blocos = palavras.map(function (b) {
    var p = _malloc(b.length + 1);
    HEAPU8.set(b, p);
    HEAPU8[p + b.length] = 0;
    return p;
  });
  var argv = _malloc(4 * (blocos.length + 1));
  blocos.forEach(function (p, i) {
    HEAP32[(argv >> 2) + i] = p;
  });
  HEAP32[(argv >> 2) + blocos.length] = 0;
  try {
    return _main(blocos.length, argv);
  } finally {
    blocos.forEach(function (p) {
      _free(p);
    });
    _free(argv);
  }
}

