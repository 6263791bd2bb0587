# Prints the text of the <copyright> element of a Wayland protocol description
# (the XML that wayland-scanner makes code of): its lines as they stand
# between the element's own tag lines, with XML's entities read. A file
# without one, or whose element never closes, fails.
#   awk -f protocol_copyright.awk FILE
/^[ \t]*<\/copyright>/ {
    found = on
    exit
}
on {
    gsub(/&lt;/, "<")
    gsub(/&gt;/, ">")
    gsub(/&quot;/, "\"")
    gsub(/&apos;/, "'")
    gsub(/&amp;/, "\\&")
    print
}
/^[ \t]*<copyright>[ \t]*$/ { on = 1 }
END { exit !found }
