# Code page 932's tables, asked of Qt's windows-31j converter as the program is built, and
# compiled into the target that converts with them.
get_filename_component(cp932_table_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

function(add_cp932_table target)
  add_executable(cp932_table_maker ${cp932_table_root}/src/text/cp932_table/make_table.cpp)
  target_include_directories(cp932_table_maker PRIVATE ${cp932_table_root}/src)
  target_link_libraries(cp932_table_maker PRIVATE Qt6::Core)
  set(table ${CMAKE_BINARY_DIR}/generated/cp932_table.cpp)
  add_custom_command(OUTPUT ${table}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
                     COMMAND cp932_table_maker ${table}
                     DEPENDS cp932_table_maker
                     COMMENT "Asking Qt's windows-31j converter for code page 932's tables")
  target_sources(${target} PRIVATE ${table})
endfunction()
