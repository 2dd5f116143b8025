"use strict";
// A local OPC UA server that plays the CNC controller in the tests of the OPC UA client.
//
//   node fake_cnc.js --port N [--state TEXT] [--mode-writable true|false]
//                    [--load-result true|false] [--drop-on-load] [--hang-on-load]
//                    [--hide-nodes]
//                    [--pki DIR] [--control]
//
// It listens on 127.0.0.1 only, with security policy None and anonymous logins, at
// opc.tcp://localhost:N/WhCnc/OpcUaServer. The object ns=1;s=CncController holds
// ns=1;s=WHstatus_MachineState (String; missing when --state is not given),
// ns=1;s=WHstatus_ControllerMode (String, "Manual" at first) and the method
// ns=1;s=loadNcFileByPath(String) -> Boolean. With --hide-nodes the object is not organised
// under the Objects folder. Once listening it prints "READY <port>", then one JSON line per
// service request and per event on standard output. Texts that a test compares byte for byte
// are given in hex of their UTF-8 bytes.
//
// With --control one server plays one scenario after the other, told by lines on standard
// input: "END" closes every session and connection of the scenario and prints "ENDED";
// "SCENARIO <JSON array of the options above, the port and folder left out>" builds the
// controller object anew (the mode back at "Manual") and prints "READY <port>" again. The
// server ends when its standard input ends (the test program is gone).
const fs = require("fs");
const path = require("path");
// Standard output carries only this server's own lines ("READY", the JSON log): whatever the
// OPC UA library prints of its own (warnings, hints, at any moment, shutdown included) goes
// to standard error.
for (const name of ["log", "info", "warn", "debug"])
    console[name] = (...args) => process.stderr.write(args.map(String).join(" ") + "\n");
const opcua = require("node-opcua");

function parseScenario(argv) {
    const options = { port: 0, state: undefined, modeWritable: true, loadResult: true, dropOnLoad: false, hangOnLoad: false, hideNodes: false, pki: "", control: false };
    for (let i = 0; i < argv.length; ++i) {
        const a = argv[i];
        const next = () => {
            if (i + 1 >= argv.length) throw new Error("missing value after " + a);
            return argv[++i];
        };
        if (a === "--port") options.port = Number(next());
        else if (a === "--state") options.state = next();
        else if (a === "--mode-writable") options.modeWritable = next() !== "false";
        else if (a === "--load-result") options.loadResult = next() !== "false";
        else if (a === "--drop-on-load") options.dropOnLoad = true;
        else if (a === "--hang-on-load") options.hangOnLoad = true;
        else if (a === "--hide-nodes") options.hideNodes = true;
        else if (a === "--pki") options.pki = next();
        else if (a === "--control") options.control = true;
        else throw new Error("unknown argument " + a);
    }
    return options;
}

function parseArguments(argv) {
    const options = parseScenario(argv);
    if (!Number.isInteger(options.port) || options.port <= 0 || options.port > 65535) throw new Error("--port needs a port number");
    if (!options.pki) options.pki = path.join(__dirname, "pki");
    return options;
}

function log(entry) {
    // Standard output to a pipe is written synchronously: a line is out before the answer.
    process.stdout.write(JSON.stringify(entry) + "\n");
}

function hex(text) {
    return Buffer.from(String(text), "utf8").toString("hex");
}

function describeRequest(request) {
    const name = request.schema ? request.schema.name : request.constructor.name;
    const entry = { service: name.replace(/Request$/, "") };
    if (request.nodesToRead) entry.nodes = request.nodesToRead.map((n) => n.nodeId.toString());
    if (request.nodesToWrite) {
        entry.nodes = request.nodesToWrite.map((n) => n.nodeId.toString());
        entry.values = request.nodesToWrite.map((n) => String(n.value && n.value.value ? n.value.value.value : ""));
    }
    if (request.nodesToBrowse) entry.nodes = request.nodesToBrowse.map((n) => n.nodeId.toString());
    if (request.methodsToCall) {
        entry.methods = request.methodsToCall.map((m) => m.methodId.toString());
        entry.objects = request.methodsToCall.map((m) => m.objectId.toString());
    }
    return entry;
}

function buildAddressSpace(server, options) {
    const addressSpace = server.engine.addressSpace;
    const namespace = addressSpace.getOwnNamespace();
    const objectOptions = { browseName: "CncController", nodeId: "s=CncController" };
    if (!options.hideNodes) objectOptions.organizedBy = addressSpace.rootFolder.objects;
    const controller = namespace.addObject(objectOptions);
    server.controllerObject = controller;

    if (options.state !== undefined) {
        namespace.addVariable({
            componentOf: controller,
            browseName: "WHstatus_MachineState",
            nodeId: "s=WHstatus_MachineState",
            dataType: "String",
            value: { dataType: opcua.DataType.String, value: options.state }
        });
    }
    let mode = "Manual";
    namespace.addVariable({
        componentOf: controller,
        browseName: "WHstatus_ControllerMode",
        nodeId: "s=WHstatus_ControllerMode",
        dataType: "String",
        accessLevel: options.modeWritable ? "CurrentRead | CurrentWrite" : "CurrentRead",
        userAccessLevel: options.modeWritable ? "CurrentRead | CurrentWrite" : "CurrentRead",
        minimumSamplingInterval: 100,
        value: {
            get: () => new opcua.Variant({ dataType: opcua.DataType.String, value: mode }),
            set: (variant) => {
                mode = String(variant.value);
                log({ event: "mode", value: mode });
                return opcua.StatusCodes.Good;
            }
        }
    });
    const method = namespace.addMethod(controller, {
        browseName: "loadNcFileByPath",
        nodeId: "s=loadNcFileByPath",
        inputArguments: [{ name: "path", dataType: opcua.DataType.String }],
        outputArguments: [{ name: "loaded", dataType: opcua.DataType.Boolean }]
    });
    method.bindMethod((inputArguments, context, callback) => {
        const file = String(inputArguments[0].value);
        let content = null;
        try {
            content = fs.readFileSync(file).toString("hex");
        } catch (e) {
            content = null;
        }
        log({ event: "load", pathHex: hex(file), contentHex: content, mode });
        if (options.dropOnLoad) {
            const channel = context.session && context.session.channel;
            const socket = channel && channel.transport && channel.transport._socket;
            if (socket) socket.destroy();
            else process.exit(3);
            return;
        }
        if (options.hangOnLoad) return; // never answers
        callback(null, {
            statusCode: opcua.StatusCodes.Good,
            outputArguments: [{ dataType: opcua.DataType.Boolean, value: options.loadResult }]
        });
    });
}

async function main() {
    const options = parseArguments(process.argv.slice(2));
    fs.mkdirSync(options.pki, { recursive: true });
    const serverCertificateManager = new opcua.OPCUACertificateManager({ rootFolder: path.join(options.pki, "server"), automaticallyAcceptUnknownCertificate: true });
    const userCertificateManager = new opcua.OPCUACertificateManager({ rootFolder: path.join(options.pki, "user"), automaticallyAcceptUnknownCertificate: true });
    const server = new opcua.OPCUAServer({
        port: options.port,
        host: "127.0.0.1",
        hostname: "localhost",
        resourcePath: "/WhCnc/OpcUaServer",
        securityModes: [opcua.MessageSecurityMode.None],
        securityPolicies: [opcua.SecurityPolicy.None],
        allowAnonymous: true,
        serverCertificateManager,
        userCertificateManager
    });
    await server.initialize();
    buildAddressSpace(server, options);
    server.on("request", (request) => log(describeRequest(request)));
    server.on("session_closed", () => log({ event: "session_closed" }));
    await server.start();
    process.stdout.write("READY " + options.port + "\n");
    const stop = () => {
        server.shutdown(0).finally(() => process.exit(0));
        setTimeout(() => process.exit(0), 1000).unref();
    };
    process.on("SIGTERM", stop);
    process.on("SIGINT", stop);
    if (options.control) obeyControl(server, options, stop);
}

// Ends the scenario as a shutdown would: every session closed (its subscriptions deleted)
// and every connection cut, the listener kept.
function endScenario(server) {
    const engine = server.engine;
    for (const session of Object.values(engine._sessions)) engine.closeSession(session.authenticationToken, true, "Terminated");
    for (const endpoint of server.endpoints) endpoint.abruptlyInterruptChannels();
}

function obeyControl(server, options, stop) {
    const lines = require("readline").createInterface({ input: process.stdin, terminal: false });
    lines.on("line", (line) => {
        try {
            if (line === "END") {
                endScenario(server);
                process.stdout.write("ENDED\n");
            } else if (line.startsWith("SCENARIO ")) {
                const next = parseScenario(JSON.parse(line.slice("SCENARIO ".length)));
                server.engine.addressSpace.getOwnNamespace().deleteNode(server.controllerObject);
                buildAddressSpace(server, next);
                process.stdout.write("READY " + options.port + "\n");
            } else {
                throw new Error("unknown control line " + line);
            }
        } catch (e) {
            process.stderr.write("fake_cnc: " + (e && e.stack ? e.stack : e) + "\n");
            process.exit(2);
        }
    });
    lines.on("close", stop);
}

main().catch((e) => {
    process.stderr.write("fake_cnc: " + (e && e.stack ? e.stack : e) + "\n");
    process.exit(2);
});
