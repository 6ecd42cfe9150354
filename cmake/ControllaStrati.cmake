# The include rules of the layers, checked on every source file under src/ (run by CTest):
#   platform/ includes only platform/;  core/ only core/ and platform/;
#   only app/ includes app/;  a logic file (outside app/ and finestre/ folders) includes no window;
#   a subsystem includes a subsystem above it (in the order below) only through that one's
#   service header (Servizi*.h), so the calls that go upwards are few and written down;
#   a service header includes of its own subsystem only the headers listed for it below: the ones
#   whose routines and records the floors beneath use (one not listed includes none). A file that
#   uses anything else of the subsystem includes that header itself, so a new entry here is a new
#   upward call.
# Usage: cmake -DSRC=<src folder> -P ControllaStrati.cmake
cmake_policy(SET CMP0057 NEW)
get_filename_component(SRC "${SRC}" ABSOLUTE)
file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
if(NOT _files)
  message(FATAL_ERROR "no source files under ${SRC}")
endif()
# Subsystems from the bottom up.
set(_ordine links panels commands events panelcomm operators maps actuators archive)
# The headers of its own subsystem each service header may include.
set(_seam_actuators/ServiziAttuatori.h actuators/PannelloIcone.h actuators/RecordAttuatori.h)
set(_seam_archive/ServiziArchivio.h archive/GlobaliArchivio.h)
set(_seam_events/ServiziEventi.h events/CodeComandi.h events/CodiciEvento.h events/DescrizioniElementi.h
    events/GlobaliEventi.h events/InoltroTerminali.h events/ListeRicezione.h events/OraeData.h events/Ricezione.h
    events/RigheEventi.h events/Sirena.h events/StampaEventi.h)
set(_seam_links/ServiziLinks.h links/TipiLink.h)
set(_seam_maps/ServiziMappe.h maps/GlobaliMappe.h maps/IconeMappe.h maps/ModelloMappe.h)
set(_seam_operators/ServiziOperatori.h operators/GlobaliOperatori.h operators/TrasferimentoOperatori.h)
set(_seam_panelcomm/ServiziLineeCentrali.h panelcomm/CentraliOnLine.h panelcomm/Indirizzi.h)
set(_seam_panels/ServiziPeriferiche.h panels/RecordPeriferica.h)
set(_errori 0)
foreach(f ${_files})
  string(REGEX MATCH "^[^/]+" _strato "${f}")
  set(_finestra FALSE)
  if(f MATCHES "(^|/)finestre/" OR _strato STREQUAL "app")
    set(_finestra TRUE)
  endif()
  file(STRINGS ${SRC}/${f} _righe REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(r ${_righe})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${r}")
    string(REGEX MATCH "^[^/]+" _dest "${inc}")
    set(_male "")
    if(_strato STREQUAL "platform" AND NOT _dest STREQUAL "platform")
      set(_male "platform includes only platform")
    elseif(_strato STREQUAL "core" AND NOT (_dest STREQUAL "core" OR _dest STREQUAL "platform"))
      set(_male "core includes only core and platform")
    elseif(_dest STREQUAL "app" AND NOT _strato STREQUAL "app")
      set(_male "only the shell includes app/")
    elseif(NOT _finestra AND inc MATCHES "(^|/)finestre/")
      set(_male "a logic file includes a window")
    elseif(f MATCHES "^[^/]+/Servizi[^/]*\\.h$" AND _dest STREQUAL _strato AND NOT inc IN_LIST _seam_${f})
      set(_male "a service header includes only what the floors below use of its subsystem (the list in cmake/ControllaStrati.cmake): include it where it is used")
    else()
      list(FIND _ordine "${_strato}" _da)
      list(FIND _ordine "${_dest}" _a)
      if(_da GREATER -1 AND _a GREATER _da AND NOT inc MATCHES "^[^/]+/Servizi[^/]*\\.h$")
        set(_male "${_dest} is above ${_strato}: include its service header")
      endif()
    endif()
    if(_male)
      message(SEND_ERROR "${f}: #include \"${inc}\": ${_male}")
      math(EXPR _errori "${_errori}+1")
    endif()
  endforeach()
endforeach()
if(_errori GREATER 0)
  message(FATAL_ERROR "${_errori} includes break the layers")
endif()
message(STATUS "layers: no include breaks them")
