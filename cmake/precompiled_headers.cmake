# Precompiled headers (OLPRA_PCH): the standard and Qt headers that most
# sources include, and for the test programs GoogleTest and QTest as well.
# One header of each kind is built and reused by every target of that kind;
# clang takes a header only into a compilation with the same options, so each
# is built by a target with the options of those that reuse it.  The headers
# go first into every source of those targets: a source still includes what
# it uses, for builds without them.

set(OLPRA_PCH_STD_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <string> <string_view> <utility> <vector>)

set(OLPRA_PCH_QT_HEADERS
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDir> <QEvent> <QFileInfo>
    <QGridLayout> <QGroupBox> <QHBoxLayout> <QImage> <QKeyEvent> <QLabel> <QLineEdit>
    <QListWidget> <QMdiArea> <QMdiSubWindow> <QMenu> <QMenuBar> <QMouseEvent> <QPainter>
    <QPointer> <QPrinter> <QPushButton> <QRadioButton> <QScrollBar> <QString> <QStringList>
    <QTableWidget> <QTemporaryDir> <QToolBar> <QVBoxLayout> <QWidget>)

# olpra_pch_donor(<name> HEADERS <headers...> LIBS <libs...>): an object
# library that builds the precompiled header of <headers> with the options of
# the current folder and of <libs>.
function(olpra_pch_donor name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// Only builds the precompiled header.\n")
  endif()
  add_library(${name} OBJECT ${anchor})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# olpra_share_qt_header(<donor> <folders of src/...>): every library of these
# folders that links Qt6::Widgets reuses one precompiled header of the
# standard and Qt headers, built with the options of the current folder.
function(olpra_share_qt_header donor)
  if(NOT OLPRA_PCH)
    return()
  endif()
  olpra_pch_donor(${donor} HEADERS ${OLPRA_PCH_STD_HEADERS} ${OLPRA_PCH_QT_HEADERS}
                  LIBS Qt6::Widgets Qt6::PrintSupport)
  foreach(dir IN LISTS ARGN)
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/src/${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(libs ${target} LINK_LIBRARIES)
      if(type STREQUAL "STATIC_LIBRARY" AND "Qt6::Widgets" IN_LIST libs)
        target_precompile_headers(${target} REUSE_FROM ${donor})
      endif()
    endforeach()
  endforeach()
endfunction()
