// Serves a folder (build/web) over HTTP on localhost, compressed where the browser accepts it,
// with the types browsers need (WebAssembly must be application/wasm to compile while it loads).
// Run: node serve.mjs FOLDER [PORT]   (port 0 or none: any free port). Prints the address.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

export function serve(folder, port = 0, host = "127.0.0.1") {
  const root = resolve(folder);
  const packed = new Map();  // path -> { mtime, body, gzip }
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, "http://localhost");
      let path = normalize(join(root, decodeURIComponent(url.pathname)));
      if (!path.startsWith(root)) throw new Error("outside");
      if ((await stat(path)).isDirectory()) path = join(path, "index.html");
      const info = await stat(path);
      let entry = packed.get(path);
      if (!entry || entry.mtime !== info.mtimeMs) {
        const body = await readFile(path);
        entry = { mtime: info.mtimeMs, body, gzip: gzipSync(body, { level: 9 }) };
        packed.set(path, entry);
      }
      const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
      response.writeHead(200, {
        "Content-Type": types[extname(path)] || "application/octet-stream",
        "Cache-Control": "no-cache",
        ...(gzip ? { "Content-Encoding": "gzip" } : {}),
      });
      response.end(gzip ? entry.gzip : entry.body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found\n");
    }
  });
  return new Promise((done) => server.listen(port, host, () => done(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port, host] = process.argv.slice(2);
  const server = await serve(folder || "build/web", Number(port || 8080), host || "127.0.0.1");
  const { address, port: bound } = server.address();
  console.log(`Nimbora is served at http://${address === "0.0.0.0" ? "localhost" : address}:${bound}/ (Ctrl+C stops)`);
}
