// Serves a folder over HTTP on this machine only: `node serve.mjs FOLDER [PORT]` (0 picks a free port).
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.json': 'application/json', '.wasm': 'application/wasm', '.woff2': 'font/woff2',
  '.gif': 'image/gif', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// The handler of requests for the files under `folder`; `sent` counts the bytes of every response.
export function filesOf(folder, sent = { bytes: 0, files: [] }) {
  const root = resolve(folder);
  return async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    // Only files inside the folder: "/..%2F" decodes to a way out of it, to a folder beside it.
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const size = (await stat(file)).size;
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream', 'Content-Length': size });
      sent.bytes += size;
      sent.files.push([path, size]);
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  };
}

// Resolves with {server, url} on this machine; `answer` handles the requests (the folder's files
// unless given); `sent` counts the bytes of every response, for measurements.
export function serve(folder, port = 0, host = '127.0.0.1', answer = null) {
  const sent = { bytes: 0, files: [] };
  const server = createServer(answer ?? filesOf(folder, sent));
  return new Promise((done) => {
    server.listen(port, host, () => done({ server, sent, url: `http://${host}:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder = '.', port = '8080'] = process.argv.slice(2);
  const { url } = await serve(folder, Number(port));
  console.log(`ポルカノ: ${url}  (Ctrl+C stops)`);
}
