// Serves the browser build's page: only the page's own files at the top of the folder, never
// anything under it (the build's sources and objects stay private).
//   node tools/web/serve.mjs [--dir build-web] [--bind 127.0.0.1] [--port 8080]
// --bind 0.0.0.0 lets a phone on the same network open it at http://THIS-MACHINE:PORT/.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { networkInterfaces } from "node:os";
import { join, resolve } from "node:path";

const options = { dir: "build-web", bind: "127.0.0.1", port: "8080" };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  const name = args[i].replace(/^--/, "");
  if (!(name in options) || args[i + 1] === undefined) {
    console.error(`serve: unknown option or missing value: ${args[i]}`);
    process.exit(2);
  }
  options[name] = args[i + 1];
}
const port = Number(options.port);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: --port takes 0 to 65535, not ${options.port}`);
  process.exit(2);
}
const root = resolve(options.dir);
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};
const served = new Set(["index.html", "index.js", "index.wasm", "index.data"]);

const server = createServer(async (request, response) => {
  const path = new URL(request.url, "http://page").pathname;
  const name = path === "/" ? "index.html" : path.slice(1);
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405).end();
    return;
  }
  if (!served.has(name)) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    return;
  }
  try {
    const body = await readFile(join(root, name));
    response.writeHead(200, {
      "Content-Type": types[name.slice(name.lastIndexOf("."))],
      "Content-Length": body.length,
      "Cache-Control": "no-cache",
    });
    response.end(request.method === "HEAD" ? undefined : body);
  } catch {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not built: run make web\n");
  }
});

server.listen(port, options.bind, () => {
  const actual = server.address().port;
  const shown = options.bind === "0.0.0.0" || options.bind === "::" ? "127.0.0.1" : options.bind;
  console.log(`Ten Days is served at http://${shown}:${actual}/`);
  if (shown !== options.bind) {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list ?? [])
        if (a.family === "IPv4" && !a.internal) console.log(`  on this network: http://${a.address}:${actual}/`);
  }
});
