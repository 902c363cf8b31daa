// Applies the mutation batches that C++ sends and reports browser events back to it.
// The tree is C++'s: this script never builds markup from text, only nodes and attributes.
(function () {
  'use strict';

  const SVG_NS = 'http://www.w3.org/2000/svg';
  const ROOT_ID = 0;
  const HEAD_ID = -1;
  // Properties that would parse their value as markup.
  const MARKUP_PROPERTIES = new Set(['innerHTML', 'outerHTML']);

  const root = document.getElementById('ui-root');
  const nodes = new Map();    // id -> node created by a batch, plus the root and the head
  const ids = new WeakMap();  // node created by a batch -> id
  const listened = new Set();
  const observer = new ResizeObserver(onResize);

  // Batches are applied strictly by seq; `expected` is null until the first reset.
  let expected = null;
  const early = new Map();  // seq -> batch that arrived before its turn

  function forgetAll() {
    for (const [id, node] of nodes) {
      if (id !== ROOT_ID && id !== HEAD_ID) node.remove();
    }
    nodes.clear();
    observer.disconnect();
    nodes.set(ROOT_ID, root);
    nodes.set(HEAD_ID, document.head);
  }

  function forgetTree(node) {
    const id = ids.get(node);
    if (id !== undefined) {
      nodes.delete(id);
      ids.delete(node);
      if (node instanceof Element) observer.unobserve(node);
    }
    for (const child of node.childNodes) forgetTree(child);
  }

  function remember(id, node) {
    nodes.set(id, node);
    ids.set(node, id);
  }

  function node(id) {
    const found = nodes.get(id);
    if (found === undefined) throw new Error('unknown node ' + id);
    return found;
  }

  // A keyed move must not cost the user the focus or the caret. insertBefore takes an attached
  // node out first, which blurs a field inside it; moveBefore (where the engine has it) keeps
  // both, elsewhere the field gets them back.
  function move(parent, target, before) {
    const active = document.activeElement;
    const holdsFocus = target.isConnected && active !== null && active !== document.body &&
      target.contains(active);
    if (!holdsFocus) {
      parent.insertBefore(target, before);
      return;
    }
    if (typeof parent.moveBefore === 'function' && parent.isConnected) {
      try {
        parent.moveBefore(target, before);
        return;
      } catch (error) {
        // Not movable atomically here: fall back to insert and restore.
      }
    }
    let selection = null;
    try {
      if (typeof active.selectionStart === 'number') {
        selection = [active.selectionStart, active.selectionEnd, active.selectionDirection];
      }
    } catch (error) {
      selection = null;  // a field type without a selection
    }
    parent.insertBefore(target, before);
    if (document.activeElement !== active) active.focus({ preventScroll: true });
    if (selection !== null) active.setSelectionRange(selection[0], selection[1], selection[2]);
  }

  // The nodes of a tree op, built in document order. A node that states no id takes the one
  // after the previous node's. A text is a string or [id, text]; an element is
  // [id?, tag, attributes, ...children], its tag prefixed "svg:" in the SVG namespace, its
  // attributes name, value, ... with a last odd item for the `value` property.
  let nextId = null;

  function build(shape) {
    if (typeof shape === 'string') return made(takeId(undefined), document.createTextNode(shape));
    if (!Array.isArray(shape)) throw new Error('malformed node');
    let at = 0;
    const id = takeId(typeof shape[0] === 'number' ? shape[at++] : undefined);
    if (shape.length === at + 1) return made(id, document.createTextNode(String(shape[at])));
    const tag = shape[at];
    const element = tag.startsWith('svg:')
      ? document.createElementNS(SVG_NS, tag.slice(4))
      : document.createElement(tag);
    made(id, element);
    const attributes = shape[at + 1];
    const pairs = attributes.length - (attributes.length % 2);
    for (let i = 0; i < pairs; i += 2) element.setAttribute(attributes[i], attributes[i + 1]);
    if (pairs < attributes.length) element.value = attributes[pairs];
    for (let i = at + 2; i < shape.length; i++) element.appendChild(build(shape[i]));
    return element;
  }

  function takeId(stated) {
    const id = stated === undefined ? nextId : stated;
    if (!Number.isInteger(id)) throw new Error('a node without an id');
    nextId = id + 1;
    return id;
  }

  function made(id, created) {
    remember(id, created);
    return created;
  }

  const ops = {
    reset() { forgetAll(); },
    tree(parent, before, ...shapes) {
      const target = node(parent);
      const anchor = before === null || before === undefined ? null : node(before);
      nextId = null;
      for (const shape of shapes) target.insertBefore(build(shape), anchor);
    },
    attr(id, name, value) { node(id).setAttribute(name, String(value)); },
    unattr(id, name) { node(id).removeAttribute(name); },
    prop(id, name, value) {
      if (MARKUP_PROPERTIES.has(name)) throw new Error('refused property ' + name);
      const target = node(id);
      if (target[name] !== value) target[name] = value;
    },
    settxt(id, text) {
      const target = node(id);
      text = String(text);
      if (target.data !== text) target.data = text;
    },
    ins(parent, id, before) {
      move(node(parent), node(id), before === null || before === undefined ? null : node(before));
    },
    rm(id) {
      const target = node(id);
      target.remove();
      forgetTree(target);
    },
    listen(type) {
      if (listened.has(type)) return;
      listened.add(type);
      // Capture at the document sees every event, bubbling or not; C++ does the bubbling.
      document.addEventListener(type, onEvent, { capture: true, passive: false });
    },
    observe(id) { observer.observe(node(id), { box: 'border-box' }); },
    unobserve(id) { observer.unobserve(node(id)); },
  };

  // Events that applying a batch fires itself (a blur while a node moves) are not the user's.
  let applying = 0;

  function apply(batch) {
    applying += 1;
    try {
      applyOps(batch);
    } finally {
      applying -= 1;
    }
  }

  function applyOps(batch) {
    for (const op of batch.ops) {
      const run = Array.isArray(op) && Object.hasOwn(ops, op[0]) ? ops[op[0]] : undefined;
      try {
        if (run === undefined) throw new Error('unknown op');
        run(...op.slice(1));
      } catch (error) {
        const shown = JSON.stringify(op);
        console.error('ui: batch ' + batch.seq + ': ' + shown.slice(0, 300) + ': ' + error.message);
      }
    }
  }

  function isReset(batch) {
    return batch.ops.length > 0 && Array.isArray(batch.ops[0]) && batch.ops[0][0] === 'reset';
  }

  function receive(batch) {
    if (typeof batch === 'string') batch = JSON.parse(batch);
    if (!batch || !Number.isInteger(batch.seq)) return;
    if (!Array.isArray(batch.ops)) {
      // Still takes its turn, or every later batch would wait for it forever.
      console.error('ui: batch ' + batch.seq + ' has no ops');
      batch = { seq: batch.seq, ops: [] };
    }
    // A batch at or below what was applied is a repeat, or a reset older than the tree.
    if (expected !== null && batch.seq < expected) return;
    if (isReset(batch)) {
      apply(batch);
      expected = batch.seq + 1;
      for (const seq of early.keys()) {
        if (seq < expected) early.delete(seq);
      }
    } else {
      early.set(batch.seq, batch);
    }
    while (expected !== null && early.has(expected)) {
      const next = early.get(expected);
      early.delete(expected);
      apply(next);
      expected += 1;
    }
  }

  // Over the loopback host a worker can hold a WebSocket for the events: a synchronous
  // request costs a browser several times a socket message's round trip. This thread waits for
  // the worker's reply on shared memory, so an event is still answered before its listener
  // returns. See event_worker.js for the layout.
  const SOCKET_PIECE_BYTES = 1 << 16;
  const WAITING = 0;
  const PIECE = 1;
  const LAST = 2;
  const BROKEN = 3;
  let socket = null;  // { worker, control, data } once asked for
  const decoder = new TextDecoder();

  function openSocket(url) {
    if (typeof url !== 'string' || !self.crossOriginIsolated || typeof Worker !== 'function') return;
    try {
      const shared = new SharedArrayBuffer(16 + SOCKET_PIECE_BYTES);
      const control = new Int32Array(shared, 0, 4);
      const data = new Uint8Array(shared, 16);
      const worker = new Worker('ui/event_worker.js');
      worker.postMessage({ url, control, data });
      socket = { worker, control, data };
    } catch (error) {
      socket = null;  // events keep going by request
    }
  }

  // Some engines carry a worker's socket traffic through the page's own thread, so a reply
  // can never come while that thread waits for it. Before the first event goes on the socket,
  // one message the host answers by itself shows whether it can; if not in time, the socket
  // is dropped and the events keep going by request.
  const PROBE = 'probe';
  const PROBE_WAIT_MS = 3000;
  let socketProbed = false;

  function dropSocket() {
    socket.worker.terminate();
    socket = null;
  }

  function probeSocket() {
    const { worker, control, data } = socket;
    Atomics.store(control, 0, WAITING);
    worker.postMessage(PROBE);
    const deadline = performance.now() + PROBE_WAIT_MS;
    for (;;) {
      const state = Atomics.load(control, 0);
      if (state === LAST) {
        return decoder.decode(data.slice(0, Atomics.load(control, 2))) === PROBE;
      }
      if (state !== WAITING || performance.now() > deadline) return false;
    }
  }

  function socketReady() {
    if (socket === null || Atomics.load(socket.control, 1) !== 1) return false;
    if (!socketProbed) {
      socketProbed = true;
      if (!probeSocket()) dropSocket();
    }
    return socket !== null;
  }

  function overSocket(text) {
    const { worker, control, data } = socket;
    Atomics.store(control, 0, WAITING);
    worker.postMessage(text);
    const pieces = [];
    for (;;) {
      const state = Atomics.load(control, 0);
      if (state === PIECE || state === LAST) {
        pieces.push(data.slice(0, Atomics.load(control, 2)));
        if (state === LAST) break;
        Atomics.store(control, 0, WAITING);
        Atomics.notify(control, 0);
      } else if (state === BROKEN) {
        dropSocket();
        throw new Error('the event socket closed');
      }
    }
    if (pieces.length === 1) return decoder.decode(pieces[0]);
    const whole = new Uint8Array(pieces.reduce((sum, piece) => sum + piece.length, 0));
    let at = 0;
    for (const piece of pieces) {
      whole.set(piece, at);
      at += piece.length;
    }
    return decoder.decode(whole);
  }

  function overRequest(text) {
    const request = new XMLHttpRequest();
    request.open('POST', 'ui/event', false);
    request.setRequestHeader('Content-Type', 'application/json');
    request.send(text);
    return request.responseText;
  }

  // Sends a message and applies the batches its reply carries before returning, so that the
  // page is up to date before the browser handles the next input. Returns the reply, or null
  // when the host could not be reached.
  function send(message) {
    message.ack = expected === null ? -1 : expected - 1;
    let reply;
    try {
      const text = JSON.stringify(message);
      reply = JSON.parse(socketReady() ? overSocket(text) : overRequest(text));
    } catch (error) {
      console.error('ui: event ' + message.type + ' not delivered: ' + error.message);
      return null;
    }
    if (reply !== null && Array.isArray(reply.batches)) {
      for (const batch of reply.batches) receive(batch);
    }
    return reply;
  }

  // The nearest element at or above `start` that a batch created.
  function runtimeTarget(start) {
    for (let at = start; at !== null && at !== undefined; at = at.parentNode) {
      const id = ids.get(at);
      if (id !== undefined && at instanceof Element) return id;
    }
    return null;
  }

  function message(type, target) {
    return {
      type, target, clientX: 0, clientY: 0, button: 0, deltaY: 0, key: '',
      ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, value: '', width: 0, height: 0,
    };
  }

  function onEvent(event) {
    if (applying > 0) return;
    const target = runtimeTarget(event.target);
    if (target === null) return;
    const m = message(event.type, target);
    if (typeof event.clientX === 'number') {
      m.clientX = event.clientX;
      m.clientY = event.clientY;
      m.button = event.button;
    }
    if (typeof event.deltaY === 'number') m.deltaY = event.deltaY;
    // WebKitGTK names the Super key "Super" where Chromium says "Meta" (the host already marks
    // it held as Meta for every other key).
    if (typeof event.key === 'string') m.key = event.key === 'Super' ? 'Meta' : event.key;
    for (const flag of ['ctrlKey', 'metaKey', 'shiftKey', 'altKey']) {
      if (typeof event[flag] === 'boolean') m[flag] = event[flag];
    }
    if (m.key === 'Meta' && event.type === 'keydown') m.metaKey = true;  // as Chromium reports it
    if (event.target && typeof event.target.value === 'string') m.value = event.target.value;
    const reply = send(m);
    if (reply !== null && reply.prevent_default === true) event.preventDefault();
  }

  function onResize(entries) {
    for (const entry of entries) {
      const target = ids.get(entry.target);
      if (target === undefined) continue;
      const m = message('resize', target);
      const box = entry.borderBoxSize && entry.borderBoxSize[0];
      m.width = box ? box.inlineSize : entry.target.offsetWidth;
      m.height = box ? box.blockSize : entry.target.offsetHeight;
      send(m);
    }
  }

  // Over HTTP the batches come by long poll; in the desktop host they are pushed to receive().
  function poll() {
    const request = new XMLHttpRequest();
    request.open('GET', 'ui/batches?after=' + (expected === null ? -1 : expected - 1));
    request.onload = () => {
      if (request.status === 200) {
        try {
          for (const batch of JSON.parse(request.responseText)) receive(batch);
        } catch (error) {
          console.error('ui: bad batches: ' + error.message);
        }
        poll();
      } else {
        setTimeout(poll, 1000);
      }
    };
    request.onerror = () => setTimeout(poll, 1000);
    request.send();
  }

  // The desktop host keeps keys and presses in the user's order (WebKit queues them apart): it
  // holds a press until the page has seen every key given before it, and a key until the page
  // has seen every press. It learns of them here, once the event is done with (its default
  // action too, such as a press moving the focus); `events` counts every input event, for the
  // host to tell a page that still works through its input from one that got nothing.
  const inputSeen = { keys: 0, presses: 0, events: 0 };
  const inputReport = window.webkit && window.webkit.messageHandlers &&
    window.webkit.messageHandlers.uiInputSeen;
  let reportDue = false;
  function report() {
    reportDue = false;
    inputReport.postMessage({ keys: inputSeen.keys, presses: inputSeen.presses });
  }
  function countInput(kind) {
    return () => {
      inputSeen.events += 1;
      if (kind === null) return;
      inputSeen[kind] += 1;
      if (!reportDue) {
        reportDue = true;
        setTimeout(report, 0);
      }
    };
  }
  if (inputReport) {
    for (const [type, kind] of [['keydown', 'keys'], ['keyup', 'keys'], ['mousedown', 'presses'],
      ['mouseup', null], ['mousemove', null], ['wheel', null]]) {
      window.addEventListener(type, countInput(kind), { capture: true, passive: true });
    }
  }

  forgetAll();
  window.__ui = Object.freeze({ receive, inputSeen: () => ({ ...inputSeen }) });
  const connected = send({ type: 'connect' });
  if (connected !== null) openSocket(connected.socket);
  if (location.protocol === 'http:' || location.protocol === 'https:') poll();
})();
