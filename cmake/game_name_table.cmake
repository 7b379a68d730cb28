# camp_game_name_table(LIST SYMBOL OUTPUT): at build time, writes OUTPUT, a C++ source that
# defines `const NameList SYMBOL` (src/text/name_list.h) from the names of
# data/game-names/LIST.tsv, sorted ignoring case so the plugin finds a name by a binary search.
# The list file stays the one source of the names: a change of it writes the table again.
set(CAMP_NAME_TABLE_WRITER ${CMAKE_CURRENT_LIST_DIR}/write_name_table.cmake)

function(camp_game_name_table list symbol output)
  set(tsv ${PROJECT_SOURCE_DIR}/data/game-names/${list}.tsv)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DTSV=${tsv} -DSYMBOL=${symbol} -DOUTPUT=${output}
            -P ${CAMP_NAME_TABLE_WRITER}
    DEPENDS ${tsv} ${CAMP_NAME_TABLE_WRITER}
    COMMENT "Name table ${symbol} from data/game-names/${list}.tsv")
endfunction()
