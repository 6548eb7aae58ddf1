# Writes a manual page whose body is a program's own help text, line for
# line, so that `man` shows what `--help` (or help.txt) says.
#   cmake -DNAME=rovenda-table -DSUMMARY="..." -DVERSION=1.0 -DSYNOPSIS="..."
#         -DINPUT=help.txt -DOUTPUT=rovenda-table.1 -P man_page.cmake
# INPUT is UTF-8 text; man-db's preconv passes it on to groff.
foreach(var NAME SUMMARY VERSION SYNOPSIS INPUT OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "man_page.cmake: ${var} is not set")
  endif()
endforeach()

# Text made safe for roff: a backslash printed as one, minus signs that stay
# minus signs (option names are copied from the page), and no line taken for
# a request.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${INPUT}" body)
string(REGEX REPLACE "\n+$" "" body "${body}")
roff_text("${body}" body)
roff_text("${SYNOPSIS}" synopsis)
roff_text("${SUMMARY}" summary)
string(TOUPPER "${NAME}" title)
string(REPLACE "-" "\\-" name "${NAME}")
file(WRITE "${OUTPUT}" ".TH ${title} 1 \"\" \"${NAME} ${VERSION}\" \"User Commands\"
.SH NAME
${name} \\- ${summary}
.SH SYNOPSIS
.nf
${synopsis}
.fi
.SH DESCRIPTION
.nf
${body}
.fi
")
