# Packages made by CPack from the install rules (cmake/install.cmake).
#
# On Linux: a Debian package, veltrasond_<version>_<arch>.deb, from
#   cd <build> && cpack -G DEB
# Its run-time dependencies are computed from the program (dpkg-shlibdeps,
# Debian package dpkg-dev); gnuplot is recommended for the plotter step.
# The binary is stripped; the man page and the change log are gzipped by the
# build.
#
# For Windows (cross-built, cmake/mingw-w64.cmake): a zip for students,
# veltrasond-<version>-win64.zip, from
#   cd build-windows && cpack
# holding one folder named like the zip, veltrasond-<version>-win64\, so
# that it unpacks into a folder of its own wherever it is unpacked; in it
# veltrasond.exe, veltrasond-convergencia.exe, README.txt, LICENSE.txt and
# examples\ (veltrasond.ent, T.gnu).
#
# Both carry the page (one HTML file, the program in a browser) when
# VELTRASOND_PAGINA names the built file (build-web/veltrasond.html, made by
# tools/test-page): the .deb in /usr/share/veltrasond/, the zip at its top
# beside veltrasond.exe.  Left empty, the packages are as without the page,
# so that building them needs no emscripten.  The environment variable of
# the same name sets it too (CI exports it once the page is built).
#
# Every generator's settings live in this one file.

set(VELTRASOND_PAGINA "" CACHE FILEPATH "The built page the packages carry (build-web/veltrasond.html); empty for none")
set(vs_pagina "${VELTRASOND_PAGINA}")
if(NOT vs_pagina AND DEFINED ENV{VELTRASOND_PAGINA})
  set(vs_pagina "$ENV{VELTRASOND_PAGINA}")
endif()
if(vs_pagina AND NOT EMSCRIPTEN)
  if(NOT EXISTS "${vs_pagina}")
    message(FATAL_ERROR "VELTRASOND_PAGINA: ${vs_pagina} does not exist (tools/test-page builds it)")
  endif()
  if(WIN32)
    install(FILES "${vs_pagina}" DESTINATION . RENAME veltrasond.html)
  else()
    install(FILES "${vs_pagina}" DESTINATION "${CMAKE_INSTALL_DATADIR}/veltrasond" RENAME veltrasond.html)
  endif()
endif()

set(CPACK_PACKAGE_NAME veltrasond)
set(CPACK_PACKAGE_VENDOR "VELTRASOND developers")
set(CPACK_PACKAGE_CONTACT "VELTRASOND developers <dev@veltrasond.invalid>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "steady 1-D advection-diffusion by seven finite-volume schemes")
# The extended description: Debian wraps nothing, so lines stay under 80
# columns.
set(CPACK_PACKAGE_DESCRIPTION
    "A teaching program for computational fluid dynamics.  It solves the steady
one-dimensional advection-diffusion equation on [0, 1] with the Peclet
number as its only parameter, by the finite-volume method on a uniform
mesh, once with each of seven schemes (UDS, CDS, Exato, Alfa, and the
iterated TVD, ADS and Quick), and compares every solution with the
analytic one, volume by volume and by its mean.
.
A run reads its case from veltrasond.ent, writes a results listing, the
solutions for plotting (T.dat) and the plot script's title, and shows the
input, the plot and the listing through two small helpers: an editor step
that opens the files in the user's editor and a plotter step that runs
gnuplot, in a window or into a PNG file.")
set(CPACK_STRIP_FILES ON)

# Debian package.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# gnuplot for the plotter step; sensible-editor is one of the editors the
# notepad helper tries.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnuplot, sensible-utils")

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
elseif(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "veltrasond-${PROJECT_VERSION}-win64")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()

include(CPack)
