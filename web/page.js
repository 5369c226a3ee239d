// Kestrel's page: each puzzle file chosen or dropped is converted here, in the browser, by the
// same code as the kestrel program compiled to WebAssembly (kestrel.js and its module), and
// listed with its title and size, what kestrel would print, the picture of its grid that
// kestrel-show --svg draws, its clues as kestrel-show prints them, and downloads of the database,
// of the .puz file kestrel-show --puz writes and of the ipuz file kestrel-show --ipuz writes.
"use strict";

(function () {
  // The fields of one conversion, as web/kestrel_web.cpp numbers them.
  const DATABASE = 0, OUTPUT_NAME = 1, ERROR_TEXT = 2, OUTPUT_TEXT = 3, PREVIEW = 4, PREVIEW_PROBLEM = 5,
    TITLE = 6;
  const CLUES = 7, IPUZ = 8, PUZ = 9, PUZ_PROBLEM = 10, NOTES = 11;

  const status = document.getElementById("status");
  const picker = document.getElementById("files");
  const drop = document.getElementById("drop");
  const results = document.getElementById("results");
  const unlockBox = document.getElementById("unlock");
  const utf8 = new TextDecoder();

  // The module's bytes from their hexadecimal text, two digits a byte.
  function decodeHex(text) {
    const bytes = new Uint8Array(text.length >> 1);
    for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(text.substr(2 * i, 2), 16);
    return bytes;
  }

  const wasm = decodeHex(KESTREL_WASM);
  // The module. A module that stopped (a fault in it, not a refused file: those are answers) is
  // replaced by a fresh one, so one bad file does not end the page's work.
  let kestrelReady = createKestrel({ wasmBinary: wasm });

  // Copies `bytes` into the module's memory; 0 when it has no room.
  function copyIn(kestrel, bytes) {
    const at = kestrel._malloc(Math.max(bytes.length, 1));
    if (at !== 0) kestrel.HEAPU8.set(bytes, at);
    return at;
  }

  // Converts one file's bytes as `kestrel NAME` would (`kestrel --unlock NAME` with `unlock`).
  // The memory is looked up after each call: it moves when the module's heap grows.
  function convert(kestrel, name, bytes, unlock) {
    const outOfMemory = { status: 1, errorText: "Out of memory\n", outputText: "", outputName: "", database: null,
      preview: "", previewProblem: "", title: "", notes: "", clues: "", ipuz: null, puz: null, puzProblem: "" };
    const nameBytes = new TextEncoder().encode(name);
    const nameAt = copyIn(kestrel, nameBytes);
    const bytesAt = nameAt === 0 ? 0 : copyIn(kestrel, bytes);
    let conversion = 0;
    if (bytesAt !== 0) {
      conversion = kestrel._kestrel_convert(nameAt, nameBytes.length, bytesAt, bytes.length, unlock ? 1 : 0);
    }
    kestrel._free(bytesAt);
    kestrel._free(nameAt);
    if (conversion === 0) return outOfMemory;
    const field = (which) => {
      const at = kestrel._kestrel_field_data(conversion, which);
      return kestrel.HEAPU8.slice(at, at + kestrel._kestrel_field_size(conversion, which));
    };
    const result = {
      status: kestrel._kestrel_status(conversion),
      database: field(DATABASE),
      outputName: utf8.decode(field(OUTPUT_NAME)),
      errorText: utf8.decode(field(ERROR_TEXT)),
      outputText: utf8.decode(field(OUTPUT_TEXT)),
      preview: utf8.decode(field(PREVIEW)),
      previewProblem: utf8.decode(field(PREVIEW_PROBLEM)),
      title: utf8.decode(field(TITLE)),
      clues: utf8.decode(field(CLUES)),
      ipuz: field(IPUZ),
      puz: field(PUZ),
      puzProblem: utf8.decode(field(PUZ_PROBLEM)),
      notes: utf8.decode(field(NOTES)),
    };
    kestrel._kestrel_free(conversion);
    return result;
  }

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  function bytesText(count) {
    return count.toLocaleString("en") + (count === 1 ? " byte" : " bytes");
  }

  // One list item for one file: its heading, sizes, what kestrel prints, the picture, the clues,
  // the downloads.
  function show(file, result) {
    const item = element("li", result.status === 0 ? "file converted" : "file refused");
    item.dataset.name = file.name;
    item.dataset.status = String(result.status);
    const heading = element("h2", "title", result.status === 0 ? result.title || file.name : file.name);
    heading.tabIndex = -1;
    item.append(heading);
    let sizes = file.name + ", " + bytesText(file.size);
    if (result.status === 0) sizes += " → " + result.outputName + ", " + bytesText(result.database.length);
    else sizes += ": not converted";
    item.append(element("p", "size", sizes));
    if (result.status === 0 && result.notes) item.append(element("p", "notes", "Notes: " + result.notes));
    if (result.outputText) item.append(element("pre", "stdout", result.outputText));
    if (result.errorText) item.append(element("pre", "stderr", result.errorText));
    if (result.status === 0) {
      if (result.preview) {
        const picture = element("img", "preview");
        picture.src = URL.createObjectURL(new Blob([result.preview], { type: "image/svg+xml" }));
        picture.alt = "Grid of " + (result.title || file.name);
        item.append(picture);
      } else {
        item.append(element("p", "no-preview", "No preview: " + result.previewProblem));
      }
      if (result.clues) {
        const clues = element("pre", "clues", result.clues);
        clues.setAttribute("aria-label", "Clues");
        item.append(clues);
      }
      const link = element("a", "download", "Download " + result.outputName);
      link.href = URL.createObjectURL(new Blob([result.database], { type: "application/vnd.palm" }));
      link.download = result.outputName;
      item.append(link);
      if (result.puz.length > 0) {
        const puzName = result.outputName.replace(/\.pdb$/, ".puz");
        const puzLink = element("a", "download puz", "Download the .puz file, " + puzName);
        puzLink.href = URL.createObjectURL(new Blob([result.puz], { type: "application/octet-stream" }));
        puzLink.download = puzName;
        item.append(" ", puzLink);
      }
      if (result.preview) {
        const pictureName = result.outputName.replace(/\.pdb$/, ".svg");
        const pictureLink = element("a", "download picture", "Download the picture, " + pictureName);
        pictureLink.href = URL.createObjectURL(new Blob([result.preview], { type: "image/svg+xml" }));
        pictureLink.download = pictureName;
        item.append(" ", pictureLink);
      }
      if (result.ipuz.length > 0) {
        const ipuzName = result.outputName.replace(/\.pdb$/, ".ipuz");
        const ipuzLink = element("a", "download ipuz", "Download the ipuz file, " + ipuzName);
        ipuzLink.href = URL.createObjectURL(new Blob([result.ipuz], { type: "application/json" }));
        ipuzLink.download = ipuzName;
        item.append(" ", ipuzLink);
      }
      if (result.puzProblem) item.append(element("p", "no-puz", "No .puz download: " + result.puzProblem));
    }
    results.append(item);
    return item;
  }

  async function convertFiles(files) {
    if (files.length === 0) return;
    let kestrel = await kestrelReady;
    status.textContent = "Converting " + files.length + (files.length === 1 ? " file…" : " files…");
    let first = null;
    let converted = 0;
    for (const file of files) {
      let bytes = null;
      let result;
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch (error) {
        result = { status: 1, errorText: "Couldn't read file " + file.name + "\n" };
      }
      if (bytes !== null) {
        try {
          result = convert(kestrel, file.name, bytes, unlockBox.checked);
        } catch (error) {
          result = { status: 1, errorText: "Kestrel stopped while converting " + file.name + ": " + error + "\n" };
          kestrelReady = createKestrel({ wasmBinary: wasm });
          kestrel = await kestrelReady;
        }
      }
      if (result.status === 0) converted++;
      const item = show(file, result);
      if (first === null) first = item;
      // Lets the page draw each file's result before the next one is converted.
      await new Promise((resolve) => setTimeout(resolve, 0));
    }
    status.textContent = converted + " of " + files.length + (files.length === 1 ? " file" : " files") + " converted.";
    first.querySelector("h2").focus();
  }

  picker.addEventListener("change", () => {
    convertFiles(Array.from(picker.files)).finally(() => { picker.value = ""; });
  });
  for (const name of ["dragenter", "dragover"]) {
    document.addEventListener(name, (event) => {
      event.preventDefault();
      drop.classList.add("over");
    });
  }
  document.addEventListener("dragleave", () => drop.classList.remove("over"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    drop.classList.remove("over");
    convertFiles(Array.from(event.dataTransfer.files));
  });

  // For scripts driving the page (its browser test and benchmark): the module once it has started,
  // and the conversion of one file's bytes as the page does it.
  window.Kestrel = {
    ready: () => kestrelReady,
    convert: (name, bytes, unlock) => kestrelReady.then((kestrel) => convert(kestrel, name, bytes, unlock)),
  };

  kestrelReady.then(() => {
    status.textContent = "Ready.";
    document.body.dataset.ready = "true";
  }, () => {
    status.textContent = "This browser could not start the converter (it needs WebAssembly).";
  });
})();
