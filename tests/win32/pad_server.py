#!/usr/bin/env python3
"""A local PAD server for the Win32 tests: python3 pad_server.py PORT (127.0.0.1 only).
/pad/<name>.xml serves a PAD file made from the name, /hang accepts and never answers, /drip
answers a byte a second (status line, headers and a PAD file, two minutes in all), /proxy.pac is a
proxy script that names this server; anything else is 404. Asked as a proxy (an absolute address
in the request line, any host), it answers the same. It stops by itself after 15 minutes."""
import http.server, socketserver, sys, threading, time, urllib.parse

PAD = """<?xml version="1.0" encoding="Windows-1252"?>
<XML_DIZ_INFO><Program_Info><Program_Name>Velmora Quindle</Program_Name>
<Program_Version>{v}</Program_Version><Program_Release_Month>{m}</Program_Release_Month>
<Program_Release_Day>{d}</Program_Release_Day><Program_Release_Year>2016</Program_Release_Year></Program_Info>
<Web_Info><Download_URLs><Primary_Download_URL>{u}</Primary_Download_URL></Download_URLs></Web_Info></XML_DIZ_INFO>
"""
FILES = {
    "/pad/newer.xml": PAD.format(v="3.2", m="5", d="26", u="https://www.velmora.de/quindle.zip"),
    "/pad/equal.xml": PAD.format(v="1.0", m="5", d="26", u="https://www.velmora.de/quindle.zip"),
    "/pad/feb31.xml": PAD.format(v="9.0", m="2", d="31", u="https://www.velmora.de/quindle.zip"),
    "/pad/umlaut.xml": PAD.format(v="2.0", m="5", d="26", u="https://www.velmora.de/\xfcber.zip"),
    "/pad/exe.xml": PAD.format(v="2.0", m="5", d="26", u="C:\\Windows\\system32\\calc.exe"),
    "/pad/longname.xml": PAD.format(v="3.2", m="5", d="26", u="https://www.velmora.de/quindle.zip").replace(
        "Velmora Quindle", "Velmora Quindle " * 312 + "Ende"),
    "/pad/malformed.xml": "<XML_DIZ_INFO><Program_Info><Program_Name>x</Program_Info>",
}


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path if "://" in self.path else self.path
        if path == "/hang":
            time.sleep(120)
            return
        if path == "/drip":
            data = FILES["/pad/newer.xml"].encode("cp1252")
            answer = b"HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" + data
            for i in range(min(len(answer), 120)):
                self.wfile.write(answer[i:i + 1])
                self.wfile.flush()
                time.sleep(1)
            return
        if path == "/proxy.pac":
            port = self.server.server_address[1]
            self.send_text(f'function FindProxyForURL(url, host) {{ return "PROXY 127.0.0.1:{port}"; }}',
                           "application/x-ns-proxy-autoconfig")
            return
        body = FILES.get(path)
        if body is None:
            self.send_error(404)
            return
        self.send_text(body, "text/xml")

    def send_text(self, body, content_type):
        data = body.encode("cp1252")
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


if __name__ == "__main__":
    server = Server(("127.0.0.1", int(sys.argv[1])), Handler)
    threading.Timer(900, server.shutdown).start()
    server.serve_forever()
