# Where a build and an install put things, and the install rules.
#
# The build tree mirrors the install layout (GNUInstallDirs): the programs in
# <build>/bin, the Linux helpers (notepad, wgnuplot) in
# <build>/<libexecdir>/veltrasond, the man pages gzipped in
# <build>/<mandir>/man1.  A program finds the helpers by one relative path
# from its own folder, VS_AJUDANTES_RELATIVO, so the build tree, any install
# prefix and a moved install all work alike.  The installed example is found
# the same way, by VS_EXEMPLOS_RELATIVO; in the build tree that folder holds
# instead a file, "fonte", naming the source tree's examples/ (written here,
# at configure time, and never installed), so that a program run where it
# was built finds those while no path of the source tree is compiled into
# any program.
#
# For another program: veltrasond_programa(target) and
# veltrasond_pagina_de_manual(source.1).
#
# On Windows the layout is the zip's (cmake/packaging.cmake), flat:
# veltrasond.exe at the top of the build tree and of the zip's one folder,
# the example in examples\, the README for Windows users as README.txt, the
# licence as LICENSE.txt; no helpers (notepad is Windows' own, wgnuplot
# comes with gnuplot), no man pages.  The studies
# (veltrasond-convergencia.exe, veltrasond-varredura.exe) lie beside the
# program.

# The build tree's stand-in for the installed example: the file "fonte" in
# 'pasta' naming the source tree's examples/, as the program will name it.
function(vs_exemplos_da_fonte pasta)
  set(fonte "${PROJECT_SOURCE_DIR}/examples")
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    # Under wine, where the Windows build runs before it is shipped, the
    # source tree is on drive Z:.
    set(fonte "Z:${fonte}")
  endif()
  file(WRITE "${pasta}/fonte" "${fonte}\n")
endfunction()

if(WIN32)
  set(VS_AJUDANTES_RELATIVO .)
  set(VS_EXEMPLOS_RELATIVO examples)
  vs_exemplos_da_fonte("${PROJECT_BINARY_DIR}/examples")
  function(veltrasond_programa alvo)
    install(TARGETS ${alvo} RUNTIME DESTINATION .)
  endfunction()
  function(veltrasond_pagina_de_manual origem)
  endfunction()
  install(FILES examples/veltrasond.ent examples/T.gnu DESTINATION examples)
  install(FILES packaging/README-windows.txt DESTINATION . RENAME README.txt)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  return()
endif()

include(GNUInstallDirs)

# From the installed bin/ folder to the helpers' folder, e.g.
# ../libexec/veltrasond.
file(RELATIVE_PATH VS_AJUDANTES_RELATIVO "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBEXECDIR}/veltrasond")
# From there to the example, e.g. ../share/veltrasond/examples.
file(RELATIVE_PATH VS_EXEMPLOS_RELATIVO "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/veltrasond/examples")
set(VS_BIN_NA_ARVORE "${PROJECT_BINARY_DIR}/bin")
get_filename_component(VS_AJUDANTES_NA_ARVORE "${VS_AJUDANTES_RELATIVO}" ABSOLUTE
                       BASE_DIR "${VS_BIN_NA_ARVORE}")
string(FIND "${VS_AJUDANTES_NA_ARVORE}/" "${PROJECT_BINARY_DIR}/" dentro)
if(NOT dentro EQUAL 0)
  message(WARNING "CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_LIBEXECDIR are not both relative: "
                  "the installed program finds its helpers, but one run from the build tree "
                  "does not (put helpers/ on PATH)")
  set(VS_AJUDANTES_NA_ARVORE "${PROJECT_BINARY_DIR}/libexec/veltrasond")
endif()
get_filename_component(vs_exemplos_na_arvore "${VS_EXEMPLOS_RELATIVO}" ABSOLUTE
                       BASE_DIR "${VS_BIN_NA_ARVORE}")
string(FIND "${vs_exemplos_na_arvore}/" "${PROJECT_BINARY_DIR}/" dentro)
if(dentro EQUAL 0)
  vs_exemplos_da_fonte("${vs_exemplos_na_arvore}")
else()
  message(WARNING "CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR are not both relative: "
                  "a program run from the build tree does not name the example in its hints")
endif()

# The helpers (POSIX shell scripts), copied into the build tree whenever
# they change.
set(vs_ajudantes_copiados)
set(vs_ajudantes)
if(UNIX)
  set(vs_ajudantes notepad wgnuplot)
  install(PROGRAMS helpers/notepad helpers/wgnuplot
          DESTINATION "${CMAKE_INSTALL_LIBEXECDIR}/veltrasond")
endif()
foreach(nome ${vs_ajudantes})
  add_custom_command(
    OUTPUT "${VS_AJUDANTES_NA_ARVORE}/${nome}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/helpers/${nome}"
            "${VS_AJUDANTES_NA_ARVORE}/${nome}"
    DEPENDS "${PROJECT_SOURCE_DIR}/helpers/${nome}"
    COMMENT "Copying the helper ${nome} into the build tree")
  list(APPEND vs_ajudantes_copiados "${VS_AJUDANTES_NA_ARVORE}/${nome}")
endforeach()
add_custom_target(vs_ajudantes ALL DEPENDS ${vs_ajudantes_copiados})

# A program: built into <build>/bin with the helpers beside it, installed
# into bin/.
# In the web build the program is <build>/bin/NAME.js, run by node through
# the launcher <build>/bin/NAME beside it.
function(veltrasond_programa alvo)
  set_target_properties(${alvo} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VS_BIN_NA_ARVORE}")
  add_dependencies(${alvo} vs_ajudantes)
  if(EMSCRIPTEN)
    veltrasond_programa_node(${alvo})
    file(GENERATE OUTPUT "${VS_BIN_NA_ARVORE}/${alvo}"
      CONTENT "#!/bin/sh\n# ${alvo} of the web build, run by node.\nexec '${VS_NODE}' \"\$(dirname \"\$0\")/${alvo}.js\" \"\$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    return()
  endif()
  install(TARGETS ${alvo} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endfunction()

# gzip -9n: the best compression, and no name or time stamp inside, so that
# two builds give the same bytes.
find_program(VS_GZIP gzip REQUIRED)
function(vs_gzip origem destino)
  add_custom_command(
    OUTPUT "${destino}"
    COMMAND ${VS_GZIP} -9nc "${origem}" > "${destino}"
    DEPENDS "${origem}"
    COMMENT "Compressing ${destino}")
endfunction()

# A man page in roff (doc/NAME.SECTION, @PROJECT_VERSION@ standing for the
# version): gzipped into the build tree's man folder and installed from
# there.
function(veltrasond_pagina_de_manual origem)
  get_filename_component(nome "${origem}" NAME)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" secao "${nome}")
  set(pasta "${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_MANDIR}/man${secao}")
  file(MAKE_DIRECTORY "${pasta}")
  configure_file("${PROJECT_SOURCE_DIR}/${origem}" "${PROJECT_BINARY_DIR}/doc/${nome}" @ONLY)
  vs_gzip("${PROJECT_BINARY_DIR}/doc/${nome}" "${pasta}/${nome}.gz")
  add_custom_target(vs_manual_${nome} ALL DEPENDS "${pasta}/${nome}.gz")
  install(FILES "${pasta}/${nome}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${secao}")
endfunction()

# The example case, the README, the copyright notice and the change log.
install(FILES examples/veltrasond.ent examples/T.gnu
        DESTINATION "${CMAKE_INSTALL_DATADIR}/veltrasond/examples")
install(FILES README.md packaging/copyright DESTINATION "${CMAKE_INSTALL_DOCDIR}")
# The README's pictures, where its links lead.
install(FILES doc/convergencia.png doc/varredura.png DESTINATION "${CMAKE_INSTALL_DOCDIR}/doc")
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_DOCDIR}")
vs_gzip("${PROJECT_SOURCE_DIR}/packaging/changelog"
        "${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_DOCDIR}/changelog.gz")
add_custom_target(vs_changelog ALL DEPENDS "${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_DOCDIR}/changelog.gz")
install(FILES "${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_DOCDIR}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The change log's latest entry is the project's version.
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" vs_primeira LIMIT_COUNT 1)
if(NOT vs_primeira MATCHES "^veltrasond \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the latest entry is not version ${PROJECT_VERSION}: "
                      "${vs_primeira}")
endif()
