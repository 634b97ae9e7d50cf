# Makes the page into one file that works opened straight from a disk: the
# style sheets and scripts put inside it, and the program's script (with its
# WebAssembly inside) kept as text for the page to start its worker from.
#   cmake -DPAGE=folder -DPROGRAM=single-file-program.js -DOUTPUT=file.html -P single-file.cmake
function(read_inlined path out)
    file(READ "${path}" text)
    # Nothing inside may end the element it stands in.
    string(REPLACE "</script" "<\\/script" text "${text}")
    string(REPLACE "</style" "<\\/style" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${PAGE}/index.html" page)
foreach(sheet xterm.css terminal.css)
    read_inlined("${PAGE}/${sheet}" text)
    string(REPLACE "<link rel=\"stylesheet\" href=\"${sheet}\">" "<style>\n${text}</style>" page "${page}")
endforeach()
read_inlined("${PROGRAM}" program)
foreach(script xterm.js spoken.js terminal.js)
    read_inlined("${PAGE}/${script}" text)
    set(element "<script>\n${text}</script>")
    if(script STREQUAL "terminal.js")
        set(element "<script type=\"text/plain\" id=\"program\">\n${program}</script>\n${element}")
    endif()
    string(REPLACE "<script src=\"${script}\"></script>" "${element}" page "${page}")
endforeach()
file(WRITE "${OUTPUT}" "${page}")
