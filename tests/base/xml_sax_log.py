#!/usr/bin/python3
"""Writes Python's xml.sax event log of an XML file in the form of tests/base/XmlEventLog.h.

Usage: xml_sax_log.py SOURCE OUTDIR

The DOCTYPE's internal subset is stripped (the library's parser skips a declaration only to its
first '>'). Writes OUTDIR/narrow.xml (UTF-8) and OUTDIR/wide.xml (UTF-16LE with a byte-order
mark), parses each with xml.sax and writes OUTDIR/narrow.log and OUTDIR/wide.log. Text runs are
cut at tags, comments and processing instructions, trimmed of white space (9 to 13 and space)
and left out when empty, as the library's parser does with flags 0.
"""
import re
import sys
import xml.sax
import xml.sax.handler

SPACE = " \t\n\r\x0b\x0c"


def escape(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")


class EventLog(xml.sax.handler.ContentHandler, xml.sax.handler.LexicalHandler):
    def __init__(self):
        super().__init__()
        self.lines = []
        self.text = []
        self.last = "-"

    def flush(self):
        run = "".join(self.text).strip(SPACE)
        self.text = []
        if run:
            self.lines.append("T %s|%s" % (self.last, escape(run)))

    def startElement(self, name, attrs):
        self.flush()
        parts = ["S " + name] + ['%s="%s"' % (k, escape(attrs[k])) for k in attrs.getNames()]
        self.lines.append(" ".join(parts))
        self.last = name

    def endElement(self, name):
        self.flush()
        self.lines.append("E " + name)
        self.last = name

    def characters(self, content):
        self.text.append(content)

    def processingInstruction(self, target, data):
        self.flush()

    def comment(self, content):
        self.flush()


def log_of(path):
    handler = EventLog()
    parser = xml.sax.make_parser()
    parser.setContentHandler(handler)
    parser.setProperty(xml.sax.handler.property_lexical_handler, handler)
    parser.parse(path)
    return "".join(line + "\n" for line in handler.lines)


def main():
    source, outdir = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"(<!DOCTYPE[^\[>]*)\[.*?\]\s*>", r"\1>", text, count=1, flags=re.S)
    with open(outdir + "/narrow.xml", "w", encoding="utf-8", newline="") as f:
        f.write(text)
    wide = re.sub(r'encoding="[^"]*"', 'encoding="UTF-16"', text, count=1)
    with open(outdir + "/wide.xml", "wb") as f:
        f.write(("\ufeff" + wide).encode("utf-16-le"))
    for name in ("narrow", "wide"):
        with open("%s/%s.log" % (outdir, name), "w", encoding="utf-8", newline="") as f:
            f.write(log_of("%s/%s.xml" % (outdir, name)))


if __name__ == "__main__":
    main()
