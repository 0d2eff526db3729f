# What makes a build from scratch quick on a machine of two cores. Most of the time went into
# reading Qt's headers again for every source and into linking fifty programs:
#   - unity builds: the sources of a target are compiled a few at a time as one source
#     (CMAKE_UNITY_BUILD, on by default; -DCMAKE_UNITY_BUILD=OFF compiles them one by one);
#   - Qt's headers are precompiled once per kind of target, and every target of that kind reuses
#     that header (-DTAVREL_PRECOMPILED_QT_HEADERS=OFF leaves them out);
#   - a moc run starts without waiting for the libraries its target links, and without a run of
#     the compiler for its predefined macros, and reads only our own headers
#     (-DTAVREL_MOC_OWN_HEADERS=OFF lets it read Qt's and the compiler's too);
#   - lld or gold links, when the compiler takes one (-DTAVREL_FAST_LINKER=OFF keeps the
#     compiler's own linker);
#   - no ccache unless asked for (-DTAVREL_CCACHE=ON, below).
# This file is included before the first target; tavrel_precompile_qt_headers() and
# tavrel_moc_own_headers() run after the last.

option(TAVREL_PRECOMPILED_QT_HEADERS "Precompile Qt's headers once for each kind of target" ON)
option(TAVREL_FAST_LINKER "Link with lld or gold when the compiler can" ON)
option(TAVREL_CCACHE "Compile through ccache when it is installed" OFF)
option(TAVREL_MOC_OWN_HEADERS "moc reads only the project's headers, not Qt's" ON)
set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile the sources of each target a few at a time as one")
# Eight sources at a time keep both cores busy on the largest libraries; an edit recompiles at
# most eight.
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8 CACHE STRING "Sources in one unity source")

# moc reads our headers and the configured buildconfig.h, none of which another target
# generates: it need not wait until every library its target links is built.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
# moc_predefs.h takes a run of the compiler for every target (a hundred of them) and tells moc
# only the compiler's own macros, on which no header of ours declares a class for moc.
set(CMAKE_AUTOMOC_COMPILER_PREDEFINES OFF)

# ccache, when asked for, where it is installed and no launcher was chosen. It is off by default:
# nearly every source is compiled with a precompiled header, which it hashes whole (up to 210 MB) for
# each source, and g++ never writes the same precompiled header twice, so a new build folder
# never finds a source in the cache, and each miss costs more than compiling without it (the
# test command's build from scratch took 268 s with it, 189 s without). In a folder kept between
# builds Ninja already skips what has not changed; ccache helps only one who switches between
# branches there. The sloppiness lets it cache sources compiled with a precompiled header; depend
# mode spares a preprocessor run per source when the cache misses.
if(TAVREL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TAVREL_CCACHE_PROGRAM ccache)
  if(TAVREL_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_DEPEND=1 ${TAVREL_CCACHE_PROGRAM})
  endif()
endif()

# A faster linker: most of the programs are tests that each link the same static libraries.
if(TAVREL_FAST_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TAVREL_LINKER_LLD)
  if(TAVREL_LINKER_LLD)
    add_link_options(-fuse-ld=lld)
  else()
    check_linker_flag(CXX -fuse-ld=gold TAVREL_LINKER_GOLD)
    if(TAVREL_LINKER_GOLD)
      add_link_options(-fuse-ld=gold)
    endif()
  endif()
endif()

# Qt's headers and the standard headers most sources include, by the Qt modules a target
# compiles against. The test headers are kept apart, so that a program that is no test does not
# take QtTest's macros.
set(TAVREL_CORE_HEADERS
  <algorithm> <array> <cstdint> <cstring> <functional> <memory> <optional> <string> <utility>
  <vector>
  <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QObject> <QString> <QStringEncoder>
  <QStringList> <QStringView> <QtGlobal>)
set(TAVREL_WIDGETS_HEADERS
  <QAbstractButton> <QAbstractItemModel> <QAccessible> <QAction> <QApplication> <QCheckBox>
  <QClipboard> <QComboBox> <QGroupBox> <QGuiApplication> <QHeaderView> <QKeyEvent> <QLabel>
  <QLineEdit> <QMenu> <QMimeData> <QPainter> <QPushButton> <QScreen> <QScrollBar> <QStyle>
  <QWidget>)
set(TAVREL_TEST_HEADERS <QTest> <QSignalSpy> <QTemporaryDir>)

# The target that owns the precompiled header of one kind. It compiles nothing else; it is
# built only when a target that reuses its header is.
function(tavrel_header_owner kind)
  set(owner tavrel_pch_${kind})
  set(source ${CMAKE_BINARY_DIR}/generated/${owner}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The precompiled header's own source: it holds nothing else.\n")
  endif()
  add_library(${owner} OBJECT EXCLUDE_FROM_ALL ${source})
  set_target_properties(${owner} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  target_link_libraries(${owner} PRIVATE tavrel_warnings ${ARGN})
  set(headers ${TAVREL_CORE_HEADERS})
  if(kind MATCHES "widgets")
    list(APPEND headers ${TAVREL_WIDGETS_HEADERS})
  endif()
  if(kind MATCHES "test")
    list(APPEND headers ${TAVREL_TEST_HEADERS})
    tavrel_forget_test_folders(${owner})
  endif()
  target_precompile_headers(${owner} PRIVATE ${headers})
endfunction()

# QtTest defines the folders of each test target (for QFINDTESTDATA, which no test uses), so
# that no two test folders could share one precompiled header. The tests go without them.
function(tavrel_forget_test_folders target)
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
endfunction()

# The Qt modules whose headers `target` compiles against: those it links and those its
# libraries pass on to it (a library's private links only link, so they do not count).
function(tavrel_qt_modules target result)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen "")
  set(modules "")
  while(pending)
    list(POP_FRONT pending item)
    if(item MATCHES "^\\$<LINK_ONLY:" OR item IN_LIST seen OR NOT TARGET "${item}")
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6::(.*)$")
      list(APPEND modules ${CMAKE_MATCH_1})
      continue()
    endif()
    get_target_property(passed ${item} INTERFACE_LINK_LIBRARIES)
    if(passed)
      list(APPEND pending ${passed})
    endif()
  endwhile()
  set(${result} ${modules} PARENT_SCOPE)
endfunction()

# Every target in `folder` and below it.
function(tavrel_targets_below folder result)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    tavrel_targets_below(${subfolder} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# Gives every target of ours that compiles against QtCore, or QtWidgets, the precompiled header
# of its kind. A target on QtGui without QtWidgets keeps to its own sources: there are too few.
function(tavrel_precompile_qt_headers)
  if(NOT TAVREL_PRECOMPILED_QT_HEADERS OR CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  tavrel_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(owners "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$"
       OR target MATCHES "^tavrel_pch_")
      continue()
    endif()
    tavrel_qt_modules(${target} modules)
    if("Widgets" IN_LIST modules)
      set(kind widgets)
      set(qt Qt6::Widgets)
    elseif("Core" IN_LIST modules AND NOT "Gui" IN_LIST modules)
      set(kind core)
      set(qt Qt6::Core)
    else()
      continue()
    endif()
    if("Test" IN_LIST modules)
      string(APPEND kind _test)
      list(APPEND qt Qt6::Test)
      tavrel_forget_test_folders(${target})
    endif()
    if(NOT kind IN_LIST owners)
      tavrel_header_owner(${kind} ${qt})
      list(APPEND owners ${kind})
    endif()
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM tavrel_pch_${kind})
    tavrel_skip_empty_moc_source(${target})
  endforeach()
endfunction()

# moc's source for a target's headers (mocs_compilation.cpp) is compiled on its own, outside the
# unity sources. Where no header of the target declares a class for moc (a test includes its own
# moc output), that source is empty: loading the precompiled header for it would cost more than
# the rest of it.
function(tavrel_skip_empty_moc_source target)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(sourceDir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${sourceDir})
    string(REGEX REPLACE "\\.(cpp|h)$" ".h" header ${source})
    if(EXISTS ${header})
      file(STRINGS ${header} declared REGEX "Q_(OBJECT|GADGET|NAMESPACE)")
      if(declared)
        return()
      endif()
    endif()
  endforeach()
  get_target_property(binaryDir ${target} BINARY_DIR)
  set_source_files_properties(${binaryDir}/${target}_autogen/mocs_compilation.cpp
                              TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# moc follows every #include it can find along the target's include folders. Given Qt's and the
# compiler's folders it reads all of Qt's headers a source includes, about half a second for each
# target (a hundred of them, in each of CI's three builds), and learns nothing from them: the
# keywords it looks for are its own, and no class of ours is declared by a macro of Qt's. So moc
# runs through a small script that passes on only the folders inside the source and build trees.
# Where the script cannot be used (on Windows, or with a quote in a path) moc runs as it is.
function(tavrel_moc_own_headers)
  if(NOT TAVREL_MOC_OWN_HEADERS OR NOT UNIX OR NOT TARGET Qt6::moc)
    return()
  endif()
  if(CMAKE_SOURCE_DIR MATCHES "'" OR CMAKE_BINARY_DIR MATCHES "'")
    return()
  endif()
  get_target_property(TAVREL_MOC Qt6::moc IMPORTED_LOCATION)
  if(NOT TAVREL_MOC)
    return()
  endif()
  set(script ${CMAKE_BINARY_DIR}/generated/moc-own-headers.sh)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-own-headers.sh.in ${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  tavrel_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${script})
    endif()
  endforeach()
endfunction()
