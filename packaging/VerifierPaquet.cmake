# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack into a scratch folder, unpacks it with
# dpkg-deb into a scratch root and checks what a user would get: every file at
# its place and nothing else, the control fields, a desktop entry whose command
# is in the package, and the packaged game answering --version with no display.
# lintian, where installed, must report no error.
# Run by CTest with -DCPACK= -DCONFIG= -DDOSSIER= -DDPKG_DEB= -DLINTIAN=
# -DPAQUET= -DVERSION= -DJEUX=.
file(REMOVE_RECURSE ${DOSSIER})
file(MAKE_DIRECTORY ${DOSSIER})

function(lancer)
  execute_process(COMMAND ${ARGN}
    RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
  if(NOT statut EQUAL 0)
    string(REPLACE ";" " " commande "${ARGN}")
    message(FATAL_ERROR "${commande}: status ${statut}\n${sortie}\n${erreurs}")
  endif()
  set(sortie "${sortie}" PARENT_SCOPE)
endfunction()

lancer(${CPACK} -G DEB --config ${CONFIG} -B ${DOSSIER})
lancer(dpkg --print-architecture)
string(STRIP "${sortie}" architecture)
set(deb ${DOSSIER}/${PAQUET}_${VERSION}_${architecture}.deb)
if(NOT EXISTS ${deb})
  file(GLOB produits ${DOSSIER}/*.deb)
  message(FATAL_ERROR "no ${deb}; CPack made: ${produits}")
endif()

# ---- Control fields ----------------------------------------------------------
lancer(${DPKG_DEB} --field ${deb} Package Version Architecture Section Priority Depends Maintainer Description)
set(controle "${sortie}")
foreach(attendu
    "Package: ${PAQUET}\n" "Version: ${VERSION}\n" "Architecture: ${architecture}\n"
    "Section: games\n" "Priority: optional\n" "fonts-liberation2" "libqt6widgets6"
    "libasound2" "libc6" "Maintainer: [^\n]+@")
  if(NOT controle MATCHES "${attendu}")
    message(FATAL_ERROR "the control fields lack ${attendu}:\n${controle}")
  endif()
endforeach()

# ---- Contents: every file at its place, and nothing else ---------------------
set(racine ${DOSSIER}/root)
lancer(${DPKG_DEB} -x ${deb} ${racine})
set(id org.example.Kwintel)
set(attendus
  usr/${JEUX}/kwintel
  usr/${JEUX}/kwintel-sim
  usr/share/applications/${id}.desktop
  usr/share/metainfo/${id}.metainfo.xml
  usr/share/icons/hicolor/48x48/apps/${id}.png
  usr/share/icons/hicolor/64x64/apps/${id}.png
  usr/share/icons/hicolor/128x128/apps/${id}.png
  usr/share/man/man6/kwintel.6.gz
  usr/share/man/man6/kwintel-sim.6.gz
  usr/share/doc/${PAQUET}/copyright
  usr/share/doc/${PAQUET}/changelog.gz)
file(GLOB_RECURSE trouves LIST_DIRECTORIES false RELATIVE ${racine} ${racine}/*)
list(SORT attendus)
list(SORT trouves)
if(NOT trouves STREQUAL attendus)
  set(manquants ${attendus})
  list(REMOVE_ITEM manquants ${trouves})
  set(en_trop ${trouves})
  list(REMOVE_ITEM en_trop ${attendus})
  message(FATAL_ERROR "package contents differ: missing [${manquants}], unexpected [${en_trop}]")
endif()

# The menu starts the game through the desktop entry's Exec: its command must
# be one of the packaged programs, in a folder on the users' PATH.
file(STRINGS ${racine}/usr/share/applications/${id}.desktop exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" commande "${exec}")
if(NOT IS_ABSOLUTE "${commande}")
  set(commande /usr/${JEUX}/${commande})
endif()
if(NOT EXISTS ${racine}${commande})
  message(FATAL_ERROR "the desktop entry runs ${commande}, which the package does not hold")
endif()

# ---- The packaged programs run from the scratch root, with no display --------
foreach(programme kwintel kwintel-sim)
  lancer(${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
         ${racine}/usr/${JEUX}/${programme} --version)
  if(NOT sortie STREQUAL "${programme} ${VERSION}\n")
    message(FATAL_ERROR "packaged ${programme} --version printed: ${sortie}")
  endif()
endforeach()

# ---- lintian, where installed -------------------------------------------------
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error --tag-display-limit 0 ${deb}
    RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
  message(STATUS "lintian:\n${sortie}${erreurs}")
  if(NOT statut EQUAL 0)
    message(FATAL_ERROR "lintian reports errors (status ${statut})")
  endif()
endif()
