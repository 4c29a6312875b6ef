# ly_program_habits(target): what every library and program of ours
# compiles with. Every QString made from a char string, and every char
# string made from a QString, says how its bytes are encoded (the
# library's are GBK); a connection never narrows an argument; and nothing
# Qt 6.4 calls deprecated is used. The tests (ly_test_habits) keep the last
# two; their tables may write plain literals.
function(ly_test_habits target)
    target_compile_definitions(${target} PRIVATE QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
        QT_DISABLE_DEPRECATED_BEFORE=0x060400)
endfunction()
function(ly_program_habits target)
    ly_test_habits(${target})
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
endfunction()
