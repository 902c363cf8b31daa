// Holds the event socket for the page's runtime, which waits for each reply on the memory it
// shares with this worker (a page's own thread cannot wait on a socket, but may on memory).
// A reply larger than the shared buffer comes over in pieces, each taken before the next.
'use strict';

// control[0]: state; control[1]: 1 while the socket is open; control[2]: bytes of the piece.
const WAITING = 0;
const PIECE = 1;
const LAST = 2;
const BROKEN = 3;

const encoder = new TextEncoder();
let control = null;
let data = null;
let socket = null;

function broken() {
  Atomics.store(control, 1, 0);
  Atomics.store(control, 0, BROKEN);
}

function deliver(text) {
  const bytes = encoder.encode(text);
  for (let at = 0; ; at += data.length) {
    const piece = bytes.subarray(at, at + data.length);
    data.set(piece);
    Atomics.store(control, 2, piece.length);
    const last = at + data.length >= bytes.length;
    Atomics.store(control, 0, last ? LAST : PIECE);
    if (last) return;
    Atomics.wait(control, 0, PIECE);  // until the page has taken this piece
  }
}

onmessage = (event) => {
  if (control === null) {
    ({ control, data } = event.data);
    socket = new WebSocket(event.data.url);
    socket.onopen = () => Atomics.store(control, 1, 1);
    socket.onmessage = (message) => deliver(message.data);
    socket.onclose = broken;
    socket.onerror = broken;
    return;
  }
  if (socket.readyState === WebSocket.OPEN) socket.send(event.data);
  else broken();
};
