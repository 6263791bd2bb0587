# Prints the comment that a C or C++ source file opens with, as it stands: a
# /* ... */ block up to its close, or a run of // lines. A file that does not
# open with one, or whose block never closes, fails: a notice must not be
# guessed from whatever the file holds further down.
#   awk -f leading_comment.awk FILE
NR == 1 {
    if (/^\/\*/) kind = "block"
    else if (/^\/\//) kind = "lines"
    else exit
}
kind == "lines" {
    if (!/^\/\//) exit
    print
    found = 1
    next
}
{
    # The close, but not the "*" of the opening "/*".
    at = index(NR == 1 ? substr($0, 3) : $0, "*/")
    if (at) {
        print substr($0, 1, at + (NR == 1 ? 3 : 1))
        found = 1
        exit
    }
    print
}
END { exit !found }
