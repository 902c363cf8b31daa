include_guard(GLOBAL)

# Puts the page into the folder "ui" beside `target`'s binary, where the hosts look for it
# (ui::page_dir_beside_program), and keeps it up to date when the page changes.
function(ui_page_beside target)
  get_target_property(out_dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT out_dir)
    get_target_property(out_dir ${target} BINARY_DIR)
  endif()
  set(names index.html runtime.js event_worker.js)
  list(TRANSFORM names PREPEND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ OUTPUT_VARIABLE sources)
  list(TRANSFORM names PREPEND ${out_dir}/ui/ OUTPUT_VARIABLE copies)
  add_custom_command(
    OUTPUT ${copies}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}/ui
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${sources} ${out_dir}/ui
    DEPENDS ${sources}
    COMMENT "Placing the page beside ${target}")
  add_custom_target(${target}_page DEPENDS ${copies})
  add_dependencies(${target} ${target}_page)
endfunction()
