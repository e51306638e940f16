# The tokens of preprocessed C text, one per line as "FILE<TAB>LINE<TAB>TOKEN": line markers
# ("# N "name"" and "#line N "name"") set the place of the next line and are no tokens; white
# space separates tokens and is no token. Names in markers are unescaped. Without markers the
# file is "-".
function unescape(s,    out, i, c) {
    out = ""
    for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == "\\" && i < length(s)) {
            i++
            c = substr(s, i, 1)
            if (c == "n") c = "\n"
        }
        out = out c
    }
    return out
}
BEGIN {
    file = "-"; line = 1
    punct = "^(%:%:|\\.\\.\\.|<<=|>>=|->|\\+\\+|--|<<|>>|<=|>=|==|!=|&&|\\|\\||\\*=|/=|%=|\\+=|-=|&=|\\^=|\\|=|##|<:|:>|<%|%>|%:|[][(){}.&*+~!/%<>^|?:;=,#-])"
}
{
    if (match($0, /^#(line)? +[0-9]+ +"([^"\\]|\\.)*"/)) {
        s = substr($0, 1, RLENGTH)
        sub(/^#(line)? +/, "", s)
        n = s; sub(/ .*/, "", n)
        q = s; sub(/^[0-9]+ +"/, "", q); sub(/"$/, "", q)
        file = unescape(q); line = n + 0
        next
    }
    rest = $0
    while (length(rest) > 0) {
        if (match(rest, /^[ \t\f\v\r]+/)) { rest = substr(rest, RLENGTH + 1); continue }
        if (match(rest, /^\.?[0-9]([eEpP][-+]|[0-9A-Za-z_.$])*/) ||
            match(rest, /^(u8|u|U|L)?"([^"\\]|\\.)*"/) ||
            match(rest, /^(u8|u|U|L)?'([^'\\]|\\.)*'/) ||
            match(rest, /^[A-Za-z_$][A-Za-z0-9_$]*/) ||
            match(rest, punct)) {
            tok = substr(rest, 1, RLENGTH)
        } else {
            tok = substr(rest, 1, 1); RLENGTH = 1
        }
        printf "%s\t%d\t%s\n", file, line, tok
        rest = substr(rest, RLENGTH + 1)
    }
    line++
}
